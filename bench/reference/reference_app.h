#pragma once

// What the reference programs share: a run that ends by itself, and a window shown the way the
// game's field window is, so that the measurements compare like with like.

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace reference {

// The field's size in pixels: every reference window has it, as the game's field window does.
inline constexpr int kFieldWidth = 1033;
inline constexpr int kFieldHeight = 755;

// BENCH_QUIT_AFTER=seconds ends the event loop then, so that a run ends with status 0.
inline void quitAfterAsked(QApplication& app) {
  const double seconds = qEnvironmentVariable("BENCH_QUIT_AFTER").toDouble();
  if (seconds > 0) {
    QTimer::singleShot(int(seconds * 1000), Qt::PreciseTimer, &app, &QApplication::quit);
  }
}

// The field's size, or maximized with BENCH_MAXIMIZED=1 as the field window is.
inline void showAsAsked(QWidget& window, const char* title) {
  window.setWindowTitle(QString::fromLatin1(title));
  window.resize(kFieldWidth, kFieldHeight);
  if (qEnvironmentVariableIntValue("BENCH_MAXIMIZED") == 1) {
    window.showMaximized();
  } else {
    window.show();
  }
}

}  // namespace reference
