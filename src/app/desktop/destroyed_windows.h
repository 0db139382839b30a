#pragma once

#include <QAbstractNativeEventFilter>

namespace vantle {

// Another program can destroy a window of ours on the X server (a crashed window manager, a
// session tearing windows down); Qt goes on as if it were still there. A top-level window
// destroyed from outside is closed here, so the last-window rule ends the game as for a close.
class DestroyedWindows : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
};

}  // namespace vantle
