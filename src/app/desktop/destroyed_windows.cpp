#include "app/desktop/destroyed_windows.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace vantle {

bool DestroyedWindows::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") {
    return false;
  }
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) {
    return false;
  }
  const xcb_window_t gone = reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->internalWinId() == gone) {
      // Closed once the event is handled: the close may delete the window.
      QTimer::singleShot(0, window, &QWidget::close);
    }
  }
  return false;
}

}  // namespace vantle
