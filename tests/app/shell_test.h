#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPoint>
#include <QSize>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <ostream>

#include "app/message_service.h"

// Texts as text, and sizes and places as numbers, in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QSize& size, std::ostream* out) {
  *out << size.width() << "x" << size.height();
}
inline void PrintTo(const QPoint& point, std::ostream* out) {
  *out << "(" << point.x() << ", " << point.y() << ")";
}

namespace vantle::testing {

// Records each message and the object name of the window it was shown over, and returns at
// once, as if OK were pressed.
class RecordingMessages : public MessageService {
 public:
  void show(QWidget& owner, const QString& text) override {
    shown << text;
    owners << owner.objectName();
    if (whileShown) {
      whileShown();
    }
  }

  QStringList shown;
  QStringList owners;
  std::function<void()> whileShown;  // runs while the message would be up
};

// The game's event loop run after an action, as the program would: returns the loop's exit
// status, or -1 when nothing ended it within the time.
inline int exitStatusAfter(const std::function<void()>& action, int timeoutMs = 5000) {
  QTimer::singleShot(0, action);
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
  watchdog.start(timeoutMs);
  return QApplication::exec();
}

// The shown top-level window of an object name, or nullptr.
inline QWidget* shownWindow(const char* name) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == QLatin1String(name) && window->isVisible()) {
      return window;
    }
  }
  return nullptr;
}

// Whether a top-level window of an object name exists, shown or not.
inline bool anyWindow(const char* name) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == QLatin1String(name)) {
      return true;
    }
  }
  return false;
}

// Leaves no window of one test behind for the next.
class ShellTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->testAttribute(Qt::WA_DeleteOnClose)) {
        window->close();
      }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  RecordingMessages messages;
};

}  // namespace vantle::testing
