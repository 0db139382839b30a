#include "app/desktop/display_check.h"

#include "app/desktop/gray_colours.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace vantle {

namespace {

std::string_view environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

// A value from the environment as the message quotes it, kept on one line.
std::string quoted(std::string_view value) {
  std::string text = "\"";
  for (const char c : value) {
    text += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
  }
  return text + "\"";
}

// How long a display has to answer. A server that accepts and then says nothing would hold Qt's
// own connection, and the game, for ever.
constexpr int kAnswerSeconds = 2;

// What a display said when asked: it answered, with a value the asking found out, or it did not,
// or not in time.
struct Answer {
  enum class Kind { yes, no, none } kind;
  uint32_t found = 0;
};
using Ask = std::optional<uint32_t> (*)(std::string_view display);

Answer answerOf(const std::optional<uint32_t>& answer) {
  return answer ? Answer{Answer::Kind::yes, *answer} : Answer{Answer::Kind::no};
}

// Asks in a child process, which is stopped should the bound pass with no answer: the X and
// Wayland libraries wait for a server's reply without a limit of their own.
Answer askWithinBound(Ask ask, std::string_view display) {
  int answerPipe[2];
  if (pipe2(answerPipe, O_CLOEXEC) != 0) {
    return answerOf(ask(display));
  }
  const pid_t child = fork();
  if (child < 0) {
    close(answerPipe[0]);
    close(answerPipe[1]);
    return answerOf(ask(display));
  }
  if (child == 0) {
    // 'y' and the value found, or 'n'.
    const std::optional<uint32_t> answer = ask(display);
    char message[1 + sizeof(uint32_t)] = {answer ? 'y' : 'n'};
    const uint32_t found = answer.value_or(0);
    std::memcpy(message + 1, &found, sizeof found);
    _exit(write(answerPipe[1], message, sizeof message) == ssize_t(sizeof message) ? 0 : 1);
  }
  close(answerPipe[1]);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kAnswerSeconds);
  int ready = 0;
  do {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd waiting{answerPipe[0], POLLIN, 0};
    ready = left.count() > 0 ? poll(&waiting, 1, int(left.count())) : 0;
  } while (ready < 0 && errno == EINTR);
  // A child that ended without a word (it crashed in the library) has its answer too: no.
  char message[1 + sizeof(uint32_t)] = {'n'};
  if (ready > 0 && read(answerPipe[0], message, sizeof message) != ssize_t(sizeof message)) {
    message[0] = 'n';
  }
  close(answerPipe[0]);
  if (ready <= 0) {
    kill(child, SIGKILL);
  }
  waitpid(child, nullptr, 0);
  if (ready <= 0) {
    return {Answer::Kind::none};
  }
  uint32_t found = 0;
  std::memcpy(&found, message + 1, sizeof found);
  return message[0] == 'y' ? Answer{Answer::Kind::yes, found} : Answer{Answer::Kind::no};
}

std::string notInTime() {
  return " did not answer within " + std::to_string(kAnswerSeconds) + " seconds";
}

// Whether the X display answers, and then on its one connection the visual Qt is to paint in.
std::optional<uint32_t> xAnswers(std::string_view) {
  xcb_visualid_t grayVisual = XCB_NONE;
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool failed = xcb_connection_has_error(connection) != 0;
  // The screen's number read apart: xcb_connect asked for it refuses a server of no screens,
  // which Qt is left to turn away.
  char* host = nullptr;
  int number = 0;
  int screen = 0;
  if (!failed && xcb_parse_display(nullptr, &host, &number, &screen) != 0) {
    std::free(host);
    grayVisual = grayVisualForQt(connection, screen);
  }
  xcb_disconnect(connection);
  return failed ? std::nullopt : std::optional<uint32_t>(grayVisual);
}

// A compositor greets a client with its globals; a window needs its wl_compositor.
std::optional<uint32_t> waylandGreets(std::string_view display) {
  // The game's line says what went wrong; the library's own words would come before it.
  wl_log_set_handler_client([](const char*, va_list) {});
  wl_display* wayland = wl_display_connect(std::string(display).c_str());
  if (wayland == nullptr) {
    return std::nullopt;
  }
  bool compositor = false;
  static constexpr wl_registry_listener kListener{
      [](void* found, wl_registry*, uint32_t, const char* interface, uint32_t) {
        if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
          *static_cast<bool*>(found) = true;
        }
      },
      [](void*, wl_registry*, uint32_t) {}};
  wl_registry* registry = wl_display_get_registry(wayland);
  wl_registry_add_listener(registry, &kListener, &compositor);
  const bool greeted = wl_display_roundtrip(wayland) >= 0 && compositor;
  wl_registry_destroy(registry);
  wl_display_disconnect(wayland);
  return greeted ? std::optional<uint32_t>(0) : std::nullopt;
}

// A Wayland display is a socket, named by a path or by a name in XDG_RUNTIME_DIR.
bool waylandReachable(std::string_view display) {
  std::string path(display);
  if (path.front() != '/') {
    const std::string_view runtime = environment("XDG_RUNTIME_DIR");
    if (runtime.empty()) {
      return false;
    }
    path = std::string(runtime) + "/" + path;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) {
    return false;
  }
  path.copy(address.sun_path, path.size());
  const int socketFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socketFd < 0) {
    return false;
  }
  const bool answered =
      connect(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(socketFd);
  return answered;
}

// The frame buffer device linuxfb would draw on: its "fb=" option, or the first one.
bool frameBufferOpens(std::string_view options) {
  std::string device = "/dev/fb0";
  for (std::string_view rest = options; !rest.empty();) {
    const size_t end = rest.find(':');
    const std::string_view option = rest.substr(0, end);
    if (option.starts_with("fb=")) {
      device = option.substr(3);
    }
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  const int fd = open(device.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  close(fd);
  return true;
}

// What a platform needs besides its plugin, and the Debian package that has the plugin; or why
// the game turns it away.
enum class Needs { x, wayland, frameBuffer, refused };
struct KnownPlatform {
  std::string_view key, package;
  Needs needs;
  std::string_view refusal = {};
};
// Some draw straight on a graphics device and abort or hang where it is not theirs; some show no
// one the game, which would then run unseen for ever.
constexpr std::string_view kOwnDevice = "draws on a graphics device of its own";
constexpr std::string_view kUnseen = "shows its windows nowhere a player sees them";
constexpr KnownPlatform kKnownPlatforms[] = {
    {"xcb", "libqt6gui6", Needs::x},
    {"wayland", "qt6-wayland", Needs::wayland},
    {"wayland-egl", "qt6-wayland", Needs::wayland},
    {"linuxfb", "libqt6gui6", Needs::frameBuffer},
    {"offscreen", {}, Needs::refused, kUnseen},
    {"minimal", {}, Needs::refused, kUnseen},
    {"vnc", {}, Needs::refused, "serves its windows to the whole network, with no password"},
    {"eglfs", {}, Needs::refused, kOwnDevice},
    {"minimalegl", {}, Needs::refused, kOwnDevice},
    {"vkkhrdisplay", {}, Needs::refused, kOwnDevice},
};

// Why one platform cannot show a window, or nothing when it can; on X, the visual Qt is to
// paint in as well.
std::optional<std::string> unusable(std::string_view entry,
                                    const std::vector<std::string>& installed,
                                    xcb_visualid_t& grayVisual) {
  const size_t colon = entry.find(':');
  const std::string_view name = entry.substr(0, colon);
  const std::string_view options = colon == std::string_view::npos ? "" : entry.substr(colon + 1);
  const auto* known = std::ranges::find(kKnownPlatforms, name, &KnownPlatform::key);
  if (known == std::end(kKnownPlatforms)) {
    return "Qt has no window platform " + quoted(name) + " the game can use";
  }
  if (known->needs == Needs::refused) {
    return "the " + quoted(name) + " platform " + std::string(known->refusal) +
           "; the game runs on X11 or Wayland";
  }
  if (std::ranges::find(installed, name) == installed.end()) {
    if (known->needs == Needs::wayland) {
      return std::string("Qt's Wayland support (Debian package qt6-wayland) is not installed");
    }
    return "Qt's " + quoted(name) + " platform (Debian package " + std::string(known->package) +
           ") is not installed";
  }
  switch (known->needs) {
    case Needs::x:
      if (environment("DISPLAY").empty()) {
        return "DISPLAY is not set";
      }
      switch (const Answer answer = askWithinBound(xAnswers, environment("DISPLAY")); answer.kind) {
        case Answer::Kind::yes:
          grayVisual = answer.found;
          break;
        case Answer::Kind::no:
          return "the X display " + quoted(environment("DISPLAY")) + " cannot be opened";
        case Answer::Kind::none:
          return "the X display " + quoted(environment("DISPLAY")) + notInTime();
      }
      break;
    case Needs::wayland:
      if (environment("WAYLAND_DISPLAY").empty()) {
        return "WAYLAND_DISPLAY is not set";
      }
      if (!waylandReachable(environment("WAYLAND_DISPLAY"))) {
        return "the Wayland display " + quoted(environment("WAYLAND_DISPLAY")) +
               " cannot be reached";
      }
      // A display that does not greet as a compositor would break Qt's start too, past any
      // fallback.
      switch (askWithinBound(waylandGreets, environment("WAYLAND_DISPLAY")).kind) {
        case Answer::Kind::yes:
          break;
        case Answer::Kind::no:
          return "the Wayland display " + quoted(environment("WAYLAND_DISPLAY")) +
                 " did not greet as a compositor";
        case Answer::Kind::none:
          return "the Wayland display " + quoted(environment("WAYLAND_DISPLAY")) + notInTime();
      }
      break;
    case Needs::frameBuffer:
      if (!frameBufferOpens(options)) {
        return std::string("the linuxfb platform finds no frame buffer it can open");
      }
      break;
    case Needs::refused:
      break;
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> installedPlatforms() {
  QStringList folders = QCoreApplication::libraryPaths();
  for (QString& folder : folders) {
    folder += QStringLiteral("/platforms");
  }
  if (const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !own.isEmpty()) {
    folders.prepend(own);
  }
  std::vector<std::string> keys;
  for (const QString& folder : folders) {
    const QDir dir(folder);
    for (const QString& file : dir.entryList(QDir::Files)) {
      const QJsonObject meta =
          QPluginLoader(dir.filePath(file)).metaData().value(QStringLiteral("MetaData")).toObject();
      for (const auto key : meta.value(QStringLiteral("Keys")).toArray()) {
        keys.push_back(key.toString().toLower().toStdString());
      }
    }
  }
  return keys;
}

PlatformChoice choosePlatform(const std::vector<std::string>& installed) {
  const std::string_view requested = environment("QT_QPA_PLATFORM");
  std::vector<std::string_view> entries;
  if (requested.empty()) {
    if (environment("DISPLAY").empty() && environment("WAYLAND_DISPLAY").empty()) {
      return {{}, "vantle: cannot open a window: neither DISPLAY nor WAYLAND_DISPLAY is set"};
    }
    if (!environment("WAYLAND_DISPLAY").empty()) {
      entries.push_back("wayland");
    }
    entries.push_back("xcb");
  } else {
    // "name;name", each name perhaps followed by ":" and the plugin's options.
    for (std::string_view rest = requested; !rest.empty();) {
      const size_t end = rest.find(';');
      entries.push_back(rest.substr(0, end));
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
  }

  std::string reasons;
  for (const std::string_view entry : entries) {
    xcb_visualid_t grayVisual = XCB_NONE;
    const std::optional<std::string> reason = unusable(entry, installed, grayVisual);
    if (!reason) {
      return {std::string(entry), {}, grayVisual};
    }
    reasons += (reasons.empty() ? "" : " and ") + *reason;
  }
  return {{}, "vantle: cannot open a window: " + reasons};
}

}  // namespace vantle
