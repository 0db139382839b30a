#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdint>

#include "app/start_window.h"

namespace vantle {

// The title picture, alone in the middle of the screen for a moment before the start window.
class SplashWindow : public QWidget {
 public:
  explicit SplashWindow(StartWindow& startWindow);

  int16_t splashTicks() const { return splashTicks_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void tick();

  StartWindow& startWindow_;
  QPixmap picture_;
  QTimer timer1_;
  int16_t splashTicks_ = 0;
};

}  // namespace vantle
