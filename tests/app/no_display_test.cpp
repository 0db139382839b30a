#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "app/desktop/display_check.h"
#include "fake_display.h"
#include "shell_test.h"

namespace vantle {
namespace {

// The environment variables that pick the window system; nullptr leaves one unset.
struct Surroundings {
  const char* platform;
  const char* x;
  const char* wayland;
};

void PrintTo(const Surroundings& s, std::ostream* out) {
  const auto show = [out](const char* name, const char* value) {
    *out << name << "="
         << (value != nullptr ? QByteArray(value).toPercentEncoding().constData() : "(unset)")
         << " ";
  };
  show("QT_QPA_PLATFORM", s.platform);
  show("DISPLAY", s.x);
  show("WAYLAND_DISPLAY", s.wayland);
}

struct NoDisplay {
  Surroundings surroundings;
  const char* line;  // what the game writes on standard error
};

void PrintTo(const NoDisplay& c, std::ostream* out) {
  PrintTo(c.surroundings, out);
}

class NoDisplayTest : public ::testing::TestWithParam<NoDisplay> {
 protected:
  // Wayland displays are looked for here, where none is.
  QTemporaryDir runtimeDirectory;
};

TEST_P(NoDisplayTest, TheGameSaysSoInOneLineAndFailsWithoutAborting) {
  const Surroundings& s = GetParam().surroundings;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  const std::pair<const char*, const char*> variables[] = {
      {"QT_QPA_PLATFORM", s.platform}, {"DISPLAY", s.x}, {"WAYLAND_DISPLAY", s.wayland}};
  for (const auto& [name, value] : variables) {
    environment.remove(name);
    if (value != nullptr) {
      environment.insert(name, QString::fromLocal8Bit(value));
    }
  }
  environment.insert("XDG_RUNTIME_DIR", runtimeDirectory.path());
  QProcess game;
  game.setProcessEnvironment(environment);
  game.setWorkingDirectory(runtimeDirectory.path());
  game.start(VANTLE_GAME, {});
  ASSERT_TRUE(game.waitForFinished(10000));

  EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(game.exitCode(), 1);
  EXPECT_EQ(QString::fromLocal8Bit(game.readAllStandardError()),
            QString::fromUtf8(GetParam().line) + "\n");
  EXPECT_TRUE(game.readAllStandardOutput().isEmpty());
  EXPECT_EQ(QDir(runtimeDirectory.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Surroundings, NoDisplayTest,
    ::testing::Values(
        NoDisplay{{nullptr, nullptr, nullptr},
                  "vantle: cannot open a window: neither DISPLAY nor WAYLAND_DISPLAY is set"},
        NoDisplay{{nullptr, ":4711", nullptr},
                  "vantle: cannot open a window: the X display \":4711\" cannot be opened"},
        NoDisplay{{nullptr, "no\nscreen", nullptr},
                  "vantle: cannot open a window: the X display \"no?screen\" cannot be opened"},
        NoDisplay{{nullptr, nullptr, "wayland-4711"},
                  "vantle: cannot open a window: the Wayland display \"wayland-4711\" cannot be "
                  "reached and DISPLAY is not set"},
        NoDisplay{{nullptr, ":4711", "wayland-4711"},
                  "vantle: cannot open a window: the Wayland display \"wayland-4711\" cannot be "
                  "reached and the X display \":4711\" cannot be opened"},
        NoDisplay{{"xcb", nullptr, nullptr}, "vantle: cannot open a window: DISPLAY is not set"},
        NoDisplay{{"xcb", ":4711", "wayland-4711"},
                  "vantle: cannot open a window: the X display \":4711\" cannot be opened"},
        NoDisplay{{"wayland;xcb", nullptr, "/nowhere/wayland-0"},
                  "vantle: cannot open a window: the Wayland display \"/nowhere/wayland-0\" "
                  "cannot be reached and DISPLAY is not set"},
        // Platforms Qt would abort on, or hang in, are turned away before it starts.
        NoDisplay{{"bogus", ":0", nullptr},
                  "vantle: cannot open a window: Qt has no window platform \"bogus\" the game "
                  "can use"},
        NoDisplay{{"eglfs", nullptr, nullptr},
                  "vantle: cannot open a window: the \"eglfs\" platform draws on a graphics "
                  "device of its own; the game runs on X11 or Wayland"},
        NoDisplay{{"minimalegl", nullptr, nullptr},
                  "vantle: cannot open a window: the \"minimalegl\" platform draws on a graphics "
                  "device of its own; the game runs on X11 or Wayland"},
        NoDisplay{{"vkkhrdisplay", nullptr, nullptr},
                  "vantle: cannot open a window: the \"vkkhrdisplay\" platform draws on a "
                  "graphics device of its own; the game runs on X11 or Wayland"},
        // Platforms that show the game to no one at the machine, or to anyone on the network.
        NoDisplay{{"offscreen", ":4711", nullptr},
                  "vantle: cannot open a window: the \"offscreen\" platform shows its windows "
                  "nowhere a player sees them; the game runs on X11 or Wayland"},
        NoDisplay{{"minimal", nullptr, nullptr},
                  "vantle: cannot open a window: the \"minimal\" platform shows its windows "
                  "nowhere a player sees them; the game runs on X11 or Wayland"},
        NoDisplay{{"vnc:size=800x600", nullptr, nullptr},
                  "vantle: cannot open a window: the \"vnc\" platform serves its windows to the "
                  "whole network, with no password; the game runs on X11 or Wayland"},
        NoDisplay{{"offscreen;vnc", nullptr, nullptr},
                  "vantle: cannot open a window: the \"offscreen\" platform shows its windows "
                  "nowhere a player sees them; the game runs on X11 or Wayland and the \"vnc\" "
                  "platform serves its windows to the whole network, with no password; the game "
                  "runs on X11 or Wayland"},
        NoDisplay{{"linuxfb:fb=/nowhere/fb9", nullptr, nullptr},
                  "vantle: cannot open a window: the linuxfb platform finds no frame buffer it "
                  "can open"}));

// A platform that passes the check but then offers no screen (a device that is no frame buffer)
// still ends the game with a line, not a crash.
TEST(NoScreen, TheGameSaysSoAndFailsWithoutCrashing) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "linuxfb:fb=/dev/null");
  QProcess game;
  game.setProcessEnvironment(environment);
  game.start(VANTLE_GAME, {});
  ASSERT_TRUE(game.waitForFinished(10000));
  EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(game.exitCode(), 1);
  // Qt says what it is missing first; the sanitizers may add their own words after.
  EXPECT_TRUE(QString::fromLocal8Bit(game.readAllStandardError())
                  .contains("vantle: cannot open a window: the linuxfb:fb=/dev/null platform "
                            "offers no screen\n"));
}

// An X server, on the abstract socket where X clients look first, that lets its first client in,
// as the game's check is, and refuses the next, as a server may refuse Qt's own connection a
// moment after the check.
class XServerThatTurnsAway {
 public:
  XServerThatTurnsAway() {
    for (display_ = 4700; display_ < 4800; ++display_) {
      listening_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      const std::string name = "/tmp/.X11-unix/X" + std::to_string(display_);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      name.copy(address.sun_path + 1, name.size());
      const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
      if (bind(listening_, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
          listen(listening_, 2) == 0) {
        break;
      }
      close(listening_);
      listening_ = -1;
    }
    if (listening_ >= 0) {
      serving_ = std::thread([this] { serve(); });
    }
  }
  ~XServerThatTurnsAway() {
    if (serving_.joinable()) {
      serving_.join();
    }
    if (listening_ >= 0) {
      close(listening_);
    }
  }

  bool listening() const { return listening_ >= 0; }
  QString display() const { return QStringLiteral(":%1").arg(display_); }
  int clients() const { return clients_; }

 private:
  void serve() {
    for (; clients_ < 2; ++clients_) {
      pollfd waiting{listening_, POLLIN, 0};
      if (poll(&waiting, 1, 10000) != 1) {
        return;
      }
      const int client = accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
      char request[4096];
      // The client's whole set-up request comes in one write.
      if (read(client, request, sizeof request) > 0) {
        const QByteArray reply = clients_ == 0 ? testing::xConnectionAccepted() : refused();
        (void)!write(client, reply.constData(), size_t(reply.size()));
      }
      close(client);
    }
  }
  static QByteArray refused() {
    const QByteArray reason = "No more clients here";
    QByteArray reply(8, '\0');
    reply[1] = char(reason.size());
    reply[2] = 11;
    reply[6] = char(reason.size() / 4);
    return reply + reason;
  }

  int display_ = 0;
  int listening_ = -1;
  std::atomic<int> clients_ = 0;
  std::thread serving_;
};

TEST(RefusedDisplay, AnXServerThatRefusesQtAfterTheCheckEndsTheGameInOneLineNotAnAbort) {
  XServerThatTurnsAway server;
  ASSERT_TRUE(server.listening());
  QTemporaryDir runtime;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("QT_QPA_PLATFORM");
  environment.remove("WAYLAND_DISPLAY");
  environment.insert("DISPLAY", server.display());
  environment.insert("XDG_RUNTIME_DIR", runtime.path());
  QProcess game;
  game.setProcessEnvironment(environment);
  game.start(VANTLE_GAME, {});
  ASSERT_TRUE(game.waitForFinished(10000));

  EXPECT_EQ(server.clients(), 2);
  EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(game.exitCode(), 1);
  // The server's reason and Qt's words come first, as Qt writes them; the sanitizers may add
  // their own after.
  const QString said = QString::fromLocal8Bit(game.readAllStandardError());
  EXPECT_TRUE(said.contains("No more clients here\n")) << said.toStdString();
  EXPECT_TRUE(said.contains("vantle: cannot open a window: Qt could not start the xcb platform\n"))
      << said.toStdString();
}

// The check in the test's own process, for displays a game could open: it must not turn the
// game away from them.
class UsableDisplayTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const auto& [name, value] : saved) {
      if (value) {
        setenv(name, value->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
  }
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }

  std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

TEST_F(UsableDisplayTest, APlatformWithoutADisplayNeedsNone) {
  set("QT_QPA_PLATFORM", "linuxfb:fb=/dev/null");
  set("DISPLAY", nullptr);
  set("WAYLAND_DISPLAY", nullptr);
  EXPECT_EQ(choosePlatform(installedPlatforms()).platform, "linuxfb:fb=/dev/null");
}

TEST_F(UsableDisplayTest, ThePluginsInstalledAreReadWithoutLoadingThem) {
  const std::vector<std::string> installed = installedPlatforms();
  for (const char* platform : {"xcb", "offscreen"}) {
    EXPECT_NE(std::ranges::find(installed, platform), installed.end()) << platform;
  }
}

TEST_F(UsableDisplayTest, AWaylandDisplayThatGreetsAsACompositorIsEnough) {
  QTemporaryDir runtime;
  const std::string path = QDir(runtime.path()).filePath("wayland-1").toStdString();
  const testing::FakeDisplay compositor(path, false, testing::Greeting::compositor);
  ASSERT_TRUE(compositor.listening());

  set("QT_QPA_PLATFORM", nullptr);
  set("DISPLAY", nullptr);
  set("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData());
  for (const char* display : {"wayland-1", path.c_str()}) {
    set("WAYLAND_DISPLAY", display);
    EXPECT_EQ(choosePlatform({"wayland", "xcb"}).platform, "wayland") << display;
  }

  // Without Qt's Wayland plugin the game goes to X where it can, and says what is missing where
  // it cannot.
  set("WAYLAND_DISPLAY", "wayland-1");
  const PlatformChoice withoutPlugin = choosePlatform({"xcb"});
  EXPECT_EQ(withoutPlugin.platform, "");
  EXPECT_EQ(withoutPlugin.problem,
            "vantle: cannot open a window: Qt's Wayland support (Debian package qt6-wayland) is "
            "not installed and DISPLAY is not set");
}

}  // namespace
}  // namespace vantle
