#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/desktop/display_check.h"
#include "fake_display.h"
#include "shell_test.h"

namespace vantle {
namespace {

using testing::FakeDisplay;
using testing::FakeXDisplay;
using testing::Greeting;

// A Wayland compositor that lets the game in and then fails it, and what the game says of it.
struct WaylandCase {
  const char* name;
  Greeting greeting;
  const char* said;
};

void PrintTo(const WaylandCase& c, std::ostream* out) {
  *out << c.name;
}

class DisplayAnswerTest : public ::testing::Test {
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
  void set(const char* name, const std::string& value) {
    const char* old = std::getenv(name);
    saved.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
    setenv(name, value.c_str(), 1);
  }
  std::string runtimePath(const char* name) const {
    return QDir(runtime.path()).filePath(QString::fromLatin1(name)).toStdString();
  }

  QTemporaryDir runtime;
  std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

// The game itself, in surroundings of the test's: its exit code and what it wrote.
struct GameRun {
  bool finished;
  int exitCode;
  QString said;
};

GameRun runGame(const QProcessEnvironment& environment) {
  QProcess game;
  game.setProcessEnvironment(environment);
  game.start(VANTLE_GAME, {});
  const bool finished = game.waitForFinished(20000);
  if (!finished) {
    game.kill();
    game.waitForFinished();
  }
  return {finished, game.exitCode(), QString::fromLocal8Bit(game.readAllStandardError())};
}

class WaylandThatFailsTest : public DisplayAnswerTest,
                             public ::testing::WithParamInterface<WaylandCase> {};

// The platforms named after Wayland still have their turn, and where none is left the game says
// which display let it down.
TEST_P(WaylandThatFailsTest, IsAPlatformThatDidNotAnswerAndTheNextIsTried) {
  FakeDisplay wayland(runtimePath("wayland-9"), false, GetParam().greeting);
  ASSERT_TRUE(wayland.listening());
  FakeXDisplay x(Greeting::xServer);
  ASSERT_TRUE(x.server);
  set("XDG_RUNTIME_DIR", runtime.path().toStdString());
  set("WAYLAND_DISPLAY", "wayland-9");
  set("QT_QPA_PLATFORM", "wayland;xcb");
  set("DISPLAY", x.display());
  EXPECT_EQ(choosePlatform({"wayland", "xcb"}).platform, "xcb")
      << choosePlatform({"wayland", "xcb"}).problem;

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", ":4711");
  const GameRun game = runGame(environment);
  ASSERT_TRUE(game.finished) << "the game still waits on the display";
  EXPECT_EQ(game.exitCode, 1);
  EXPECT_EQ(game.said, QStringLiteral("vantle: cannot open a window: the Wayland display "
                                      "\"wayland-9\" %1 and the X display \":4711\" cannot be "
                                      "opened\n")
                           .arg(QString::fromUtf8(GetParam().said)));
}

INSTANTIATE_TEST_SUITE_P(
    Greetings, WaylandThatFailsTest,
    ::testing::Values(WaylandCase{"silent", Greeting::silence, "did not answer within 2 seconds"},
                      WaylandCase{"hanging up", Greeting::hangUp, "did not greet as a compositor"},
                      WaylandCase{"talking garbage", Greeting::garbage,
                                  "did not greet as a compositor"},
                      WaylandCase{"with nothing to draw on", Greeting::noCompositor,
                                  "did not greet as a compositor"}));

TEST_F(DisplayAnswerTest, AnXServerThatLetsTheGameInAndSaysNothingEndsItInOneLine) {
  FakeXDisplay x(Greeting::silence);
  ASSERT_TRUE(x.server);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("QT_QPA_PLATFORM");
  environment.remove("WAYLAND_DISPLAY");
  environment.insert("DISPLAY", QString::fromStdString(x.display()));
  const GameRun game = runGame(environment);
  ASSERT_TRUE(game.finished) << "the game still waits on the display";
  EXPECT_EQ(game.exitCode, 1);
  EXPECT_EQ(game.said, QStringLiteral("vantle: cannot open a window: the X display \"%1\" did not "
                                      "answer within 2 seconds\n")
                           .arg(QString::fromStdString(x.display())));
  EXPECT_GE(x.server->clients(), 1);
}

}  // namespace
}  // namespace vantle
