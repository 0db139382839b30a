#include "app/desktop/window_system.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "app/desktop/xcb_helpers.h"

namespace vantle {

namespace {

xcb_atom_t atom(xcb_connection_t* x, const char* name) {
  const auto reply = xcbReply(
      xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, uint16_t(strlen(name)), name), nullptr));
  return reply == nullptr ? xcb_atom_t(XCB_ATOM_NONE) : reply->atom;
}

// A property of 32-bit values, empty when the window has none of that type.
template <typename Value>
std::vector<Value> property(xcb_connection_t* x, xcb_window_t window, xcb_atom_t name,
                            xcb_atom_t type) {
  const auto reply = xcbReply(
      xcb_get_property_reply(x, xcb_get_property(x, 0, window, name, type, 0, 1024), nullptr));
  if (reply == nullptr || reply->type != type || reply->format != 32) {
    return {};
  }
  const auto* values = static_cast<const Value*>(xcb_get_property_value(reply.get()));
  return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

void setProperty(xcb_connection_t* x, xcb_window_t window, xcb_atom_t name, xcb_atom_t type,
                 std::span<const uint32_t> values) {
  xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, name, type, 32, uint32_t(values.size()),
                      values.data());
}

xcb_window_t rootWindow(xcb_connection_t* x) {
  return xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
}

// A window manager that follows the desktop conventions names a live window of its own on the
// root, and lists there every window state it carries out.
bool windowManagerMaximizes(xcb_connection_t* x) {
  const xcb_window_t root = rootWindow(x);
  const xcb_atom_t check = atom(x, "_NET_SUPPORTING_WM_CHECK");
  const auto own = property<xcb_window_t>(x, root, check, XCB_ATOM_WINDOW);
  if (own.empty() || property<xcb_window_t>(x, own[0], check, XCB_ATOM_WINDOW) != own) {
    return false;
  }
  const auto supported = property<xcb_atom_t>(x, root, atom(x, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
  const auto lists = [&](const char* name) {
    return std::ranges::find(supported, atom(x, name)) != supported.end();
  };
  return lists("_NET_WM_STATE_MAXIMIZED_VERT") && lists("_NET_WM_STATE_MAXIMIZED_HORZ");
}

}  // namespace

void askForNoFrame(QWidget& window) {
  xcb_connection_t* x = qtXConnection();
  if (x == nullptr) {
    refuseToolkitFrame(window);
    return;
  }
  const auto id = xcb_window_t(window.winId());
  // Motif's hints: functions and decorations given; moving alone, and no decoration.
  constexpr uint32_t kFunctions = 1, kDecorations = 2, kMove = 4, kNoDecoration = 0;
  const xcb_atom_t motif = atom(x, "_MOTIF_WM_HINTS");
  const std::array<uint32_t, 5> hints{kFunctions | kDecorations, kMove, kNoDecoration, 0, 0};
  setProperty(x, id, motif, motif, hints);
  // Qt adds its own states to these when it maps the window.
  const std::array<uint32_t, 2> states{atom(x, "_NET_WM_STATE_SKIP_TASKBAR"),
                                       atom(x, "_NET_WM_STATE_SKIP_PAGER")};
  setProperty(x, id, atom(x, "_NET_WM_STATE"), XCB_ATOM_ATOM, states);
}

void centreOnScreen(QWidget& window) {
  QRect place(QPoint(), window.size());
  place.moveCenter(window.screen()->geometry().center());
  // A place given with the size, which Qt passes on as the client's own.
  window.setGeometry(place);
}

void refuseToolkitFrame(QWidget& window) {
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    window.setWindowFlag(Qt::FramelessWindowHint);
  }
}

bool framedByWindowSystem(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  return handle != nullptr && !handle->frameMargins().isNull();
}

void drawEdgeWhereUnframed(const QWidget& window, QPainter& painter) {
  if (!framedByWindowSystem(window)) {
    painter.setPen(window.palette().color(QPalette::Shadow));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(window.rect().adjusted(0, 0, -1, -1));
  }
}

void openMaximized(QWidget& window) {
  if (xcb_connection_t* x = qtXConnection(); x != nullptr && !windowManagerMaximizes(x)) {
    window.setGeometry(window.screen()->availableGeometry());
  }
  window.showMaximized();
}

}  // namespace vantle
