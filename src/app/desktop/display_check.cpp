#include "app/desktop/display_check.h"

#include "app/desktop/gray_colours.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <algorithm>
#include <cstdlib>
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

// Whether the X display answers, and then on its one connection the visual Qt is to paint in.
bool xAnswers(xcb_visualid_t& grayVisual) {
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
  return !failed;
}

// A Wayland display is a socket, named by a path or by a name in XDG_RUNTIME_DIR.
bool waylandAnswers(std::string_view display) {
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

// What a platform needs besides its plugin, and the Debian package that has the plugin.
enum class Needs { nothing, x, wayland, frameBuffer, refused };
struct KnownPlatform {
  std::string_view key, package;
  Needs needs;
};
constexpr KnownPlatform kKnownPlatforms[] = {
    {"xcb", "libqt6gui6", Needs::x},
    {"wayland", "qt6-wayland", Needs::wayland},
    {"wayland-egl", "qt6-wayland", Needs::wayland},
    {"offscreen", "libqt6gui6", Needs::nothing},
    {"minimal", "libqt6gui6", Needs::nothing},
    {"vnc", "qt6-qpa-plugins", Needs::nothing},
    {"linuxfb", "libqt6gui6", Needs::frameBuffer},
    // These draw straight on a graphics device and abort or hang where it is not theirs.
    {"eglfs", "libqt6opengl6", Needs::refused},
    {"minimalegl", "libqt6opengl6", Needs::refused},
    {"vkkhrdisplay", "libqt6gui6", Needs::refused},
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
    return "the " + quoted(name) +
           " platform draws on a graphics device of its own; the game runs on X11 or Wayland";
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
      if (!xAnswers(grayVisual)) {
        return "the X display " + quoted(environment("DISPLAY")) + " cannot be opened";
      }
      break;
    case Needs::wayland:
      if (environment("WAYLAND_DISPLAY").empty()) {
        return "WAYLAND_DISPLAY is not set";
      }
      if (!waylandAnswers(environment("WAYLAND_DISPLAY"))) {
        return "the Wayland display " + quoted(environment("WAYLAND_DISPLAY")) +
               " cannot be reached";
      }
      break;
    case Needs::frameBuffer:
      if (!frameBufferOpens(options)) {
        return std::string("the linuxfb platform finds no frame buffer it can open");
      }
      break;
    case Needs::nothing:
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
