#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>

namespace vantle {

// The title picture, alone in the middle of the screen for a moment before the start window.
// It deletes itself when closed, as every window of the game does.
class SplashWindow : public QWidget {
 public:
  explicit SplashWindow(std::function<void()> handOver);

  int16_t splashTicks() const { return splashTicks_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void tick();

  std::function<void()> handOver_;
  QPixmap picture_;
  QTimer timer1_;
  int16_t splashTicks_ = 0;
};

}  // namespace vantle
