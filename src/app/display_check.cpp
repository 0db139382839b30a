#include "app/display_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>
#include <vector>

namespace vantle {

namespace {

// An unset variable and an empty one look alike to callers. The view points into the environment,
// so it must not outlive a change to that variable.
std::string_view environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

// A value from the environment as the message quotes it, kept on one line.
std::string quoted(std::string_view value) {
  std::string text = "\"";
  for (const char c : value) {
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative, so below
    // 0x20, and become '?'.
    text += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
  }
  return text + "\"";
}

// xcb_connect never returns null: a failed connection is an object too, and must be disconnected
// like a good one.
bool xAnswers() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool failed = xcb_connection_has_error(connection) != 0;
  xcb_disconnect(connection);
  return !failed;
}

// A Wayland display is a socket, named by a path or by a name in XDG_RUNTIME_DIR.
bool waylandAnswers(std::string_view display) {
  std::string path(display);
  // front() needs a non-empty name; unusable checks that first.
  if (path.front() != '/') {
    const std::string_view runtime = environment("XDG_RUNTIME_DIR");
    if (runtime.empty()) {
      return false;
    }
    path = std::string(runtime) + "/" + path;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // A path as long as the field is refused too, as the zero after it must fit; address{} has
  // already put that zero there.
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

// Why one platform cannot show a window, or nothing when it can.
std::optional<std::string> unusable(std::string_view platform) {
  if (platform.substr(0, 3) == "xcb") {
    const std::string_view display = environment("DISPLAY");
    if (display.empty()) {
      return "DISPLAY is not set";
    }
    if (!xAnswers()) {
      return "the X display " + quoted(display) + " cannot be opened";
    }
  } else if (platform.substr(0, 7) == "wayland") {
    const std::string_view display = environment("WAYLAND_DISPLAY");
    if (display.empty()) {
      return "WAYLAND_DISPLAY is not set";
    }
    if (!waylandAnswers(display)) {
      return "the Wayland display " + quoted(display) + " cannot be reached";
    }
  }
  // Any other platform, such as offscreen or vnc, needs no display.
  return std::nullopt;
}

}  // namespace

std::optional<std::string> missingDisplay() {
  const std::string_view requested = environment("QT_QPA_PLATFORM");
  std::vector<std::string_view> platforms;
  if (requested.empty()) {
    if (environment("DISPLAY").empty() && environment("WAYLAND_DISPLAY").empty()) {
      return "vantle: cannot open a window: neither DISPLAY nor WAYLAND_DISPLAY is set";
    }
    if (!environment("WAYLAND_DISPLAY").empty()) {
      platforms.push_back("wayland");
    }
    platforms.push_back("xcb");
  } else {
    // "name;name", each name perhaps followed by ":" and the plugin's options.
    for (std::string_view rest = requested; !rest.empty();) {
      const size_t end = rest.find(';');
      platforms.push_back(rest.substr(0, end));
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
  }

  std::string reasons;
  for (const std::string_view platform : platforms) {
    const std::optional<std::string> reason = unusable(platform);
    if (!reason) {
      return std::nullopt;
    }
    reasons += (reasons.empty() ? "" : " and ") + *reason;
  }
  return "vantle: cannot open a window: " + reasons;
}

}  // namespace vantle
