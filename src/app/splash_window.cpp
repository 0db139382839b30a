#include "app/splash_window.h"

#include <QCoreApplication>
#include <QPainter>
#include <QScreen>
#include <utility>

#include "app/built_in_art.h"
#include "app/own_png.h"
#include "app/window_looks.h"

namespace vantle {

namespace {

constexpr int kTickMs = 100;
constexpr int16_t kTicksShown = 15;

}  // namespace

SplashWindow::SplashWindow(std::function<void()> handOver)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), handOver_(std::move(handOver)) {
  setObjectName(QStringLiteral("frmSplash"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(kSplashSize);
  QRect place(QPoint(), size());
  place.moveCenter(screen()->geometry().center());
  move(place.topLeft());

  timer1_.setObjectName(QStringLiteral("Timer1"));
  timer1_.setInterval(kTickMs);
  connect(&timer1_, &QTimer::timeout, this, &SplashWindow::tick);
  timer1_.start();
}

void SplashWindow::paintEvent(QPaintEvent*) {
  // Decoded on the first paint rather than before the window maps, so the window is up sooner.
  if (picture_.isNull()) {
    picture_ = QPixmap::fromImage(ownPng(builtIn(pictures::splash)));
  }
  // The picture is larger than the window, which shows its top-left part.
  QPainter(this).drawPixmap(0, 0, picture_);
}

void SplashWindow::tick() {
  ++splashTicks_;
  if (splashTicks_ == kTicksShown) {
    timer1_.stop();
    handOver_();
    close();
  }
}

void SplashWindow::closeEvent(QCloseEvent* event) {
  // Closed during its count, the splash ends the program: Qt does not count a splash screen as
  // the last window, and the start window must not open after it.
  if (timer1_.isActive()) {
    timer1_.stop();
    QCoreApplication::quit();
  }
  QWidget::closeEvent(event);
}

}  // namespace vantle
