#include "app/windows/splash_window.h"

#include <QPainter>
#include <utility>

#include "app/desktop/window_system.h"
#include "app/looks/built_in_art.h"
#include "app/looks/own_png.h"
#include "app/looks/window_looks.h"
#include "app/looks/window_role.h"

namespace vantle {

namespace {

constexpr int kTickMs = 100;
constexpr int16_t kTicksShown = 15;

}  // namespace

SplashWindow::SplashWindow(std::function<void()> handOver)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint), handOver_(std::move(handOver)) {
  setObjectName(QStringLiteral("frmSplash"));
  readAsWindow(*this);
  // No title bar shows a title; a reader still names the window by the game.
  setAccessibleName(kProgramTitle);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(kSplashSize);
  centreOnScreen(*this);
  askForNoFrame(*this);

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
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture_);
  // No window manager is asked for a frame, and on Wayland the splash goes without Qt's.
  drawEdgeWhereUnframed(*this, painter);
}

void SplashWindow::tick() {
  ++splashTicks_;
  if (splashTicks_ == kTicksShown) {
    timer1_.stop();
    // Gone from the screen before the start window shows; closed, and so deleted, only once the
    // start window is shown, so the program never stands without a shown window.
    hide();
    handOver_();
    close();
  }
}

void SplashWindow::closeEvent(QCloseEvent* event) {
  // Closed during its count, the splash is the last window and the program ends with it: the
  // start window must not open after it.
  timer1_.stop();
  QWidget::closeEvent(event);
}

}  // namespace vantle
