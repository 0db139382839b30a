#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QDebug>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "app/windows/message_service.h"
#include "platform/stirred_random.h"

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
inline void PrintTo(const QVariant& value, std::ostream* out) {
  QString text;
  QDebug(&text) << value;
  *out << text.toStdString();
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
// The same draws on every run: a fixed seed, stirred by a clock that stands at midnight.
inline std::unique_ptr<RandomSource> pinnedRandom(uint64_t seed = 1) {
  return std::make_unique<StirredRandom>(seed, [] { return uint32_t{0}; });
}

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

// Whether a pixel shows a colour, within what smoothing of text edges changes.
inline bool near(QRgb pixel, const QColor& colour) {
  constexpr int kTolerance = 24;
  return std::abs(qRed(pixel) - colour.red()) <= kTolerance &&
         std::abs(qGreen(pixel) - colour.green()) <= kTolerance &&
         std::abs(qBlue(pixel) - colour.blue()) <= kTolerance;
}

// How many pixel rows below where its font puts them the first letters of a text laid out from the
// top of its box begin to show in their colour; nullopt when no ink of that colour lies near the
// box. The first letters suffice, and stay clear of any neighbour's text.
inline std::optional<int> inkBelowItsPlace(const QImage& image, const QRect& box,
                                           const QString& text, const QFont& font,
                                           const QColor& colour) {
  const QString first = text.left(3);
  const QFontMetrics metrics(font);
  const int expected = box.top() + metrics.ascent() + metrics.tightBoundingRect(first).top();
  const QRect searched(box.left(), box.top() - 12,
                       std::min(box.width(), metrics.horizontalAdvance(first)), box.height() + 24);
  for (int y = std::max(searched.top(), 0); y <= std::min(searched.bottom(), image.height() - 1);
       ++y) {
    for (int x = searched.left(); x <= searched.right(); ++x) {
      if (near(image.pixel(x, y), colour)) {
        return y - expected;
      }
    }
  }
  return std::nullopt;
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
