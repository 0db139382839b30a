#include "app/display_check.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace vantle {

namespace {

std::string_view environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

std::optional<std::string> unopenableX(std::string_view display) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool failed = xcb_connection_has_error(connection) != 0;
  xcb_disconnect(connection);
  if (!failed) {
    return std::nullopt;
  }
  if (display.empty()) {
    return "vantle: cannot open a window: DISPLAY is not set";
  }
  return "vantle: cannot open a window: the X display \"" + std::string(display) +
         "\" cannot be opened";
}

}  // namespace

std::optional<std::string> missingDisplay() {
  const std::string_view platform = environment("QT_QPA_PLATFORM");
  const std::string_view x = environment("DISPLAY");
  const std::string_view wayland = environment("WAYLAND_DISPLAY");
  if (platform.empty()) {
    if (x.empty() && wayland.empty()) {
      return "vantle: cannot open a window: neither DISPLAY nor WAYLAND_DISPLAY is set";
    }
    // In a Wayland session Qt picks the session's own platform.
    return wayland.empty() ? unopenableX(x) : std::nullopt;
  }
  // "xcb", or "xcb:" followed by the plugin's options.
  if (platform.substr(0, 3) == "xcb") {
    return unopenableX(x);
  }
  return std::nullopt;
}

}  // namespace vantle
