#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <utility>
#include <vector>

#include "app/launch.h"
#include "app/own_png.h"
#include "app/splash_window.h"
#include "shell_test.h"

namespace vantle {
namespace {

struct SplashWindowTest : testing::ShellTest {
  int handOvers = 0;
  int ticksAtHandOver = 0;
  QPointer<SplashWindow> splash = new SplashWindow([this] {
    ++handOvers;
    ticksAtHandOver = splash->splashTicks();
  });
};

TEST_F(SplashWindowTest, OpensCentredAtItsFixedSize) {
  splash->show();
  EXPECT_EQ(splash->size(), QSize(820, 282));
  EXPECT_EQ(splash->minimumSize(), QSize(820, 282));
  EXPECT_EQ(splash->maximumSize(), QSize(820, 282));
  EXPECT_EQ(splash->geometry().center(), splash->screen()->geometry().center());
  EXPECT_TRUE(splash->windowTitle().isEmpty());
}

// The offscreen window system frames its windows, so the whole client area is the picture's
// top-left part at its own size, its right and bottom cut off.
TEST_F(SplashWindowTest, ShowsThePictureFromTheTopLeftInsideTheWindowSystemsFrame) {
  splash->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(splash));
  const QImage shown = splash->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage picture =
      ownPng(QStringLiteral(":/art/splash.png")).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(picture.size(), QSize(864, 288));
  EXPECT_EQ(shown, picture.copy(0, 0, 820, 282));
}

TEST_F(SplashWindowTest, HandsOverOnTheFifteenthTickOnceAndGoes) {
  QElapsedTimer clock;
  clock.start();
  splash->show();

  ASSERT_TRUE(QTest::qWaitFor([&] { return handOvers > 0; }, 3000));
  EXPECT_GE(clock.elapsed(), 1400);
  EXPECT_EQ(ticksAtHandOver, 15);

  QTest::qWait(250);
  EXPECT_TRUE(splash.isNull());
  EXPECT_EQ(handOvers, 1);
}

// Records each top-level window of the game as it is shown or hidden.
class ShownAndHidden : public QObject {
 public:
  std::vector<std::pair<QString, QEvent::Type>> seen;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (widget != nullptr && widget->isWindow() &&
        (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
      seen.emplace_back(widget->objectName(), event->type());
    }
    return false;
  }
};

using LaunchTest = testing::ShellTest;

// Run in the game's event loop, where the last window closing would end the program.
TEST_F(LaunchTest, HidesTheSplashBeforeItShowsTheStartWindowBuiltOnlyThenAndGoesOn) {
  ShownAndHidden windows;
  qApp->installEventFilter(&windows);
  QPointer<SplashWindow> splash;
  bool startBuiltWithSplash = true;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (testing::shownWindow("frmStart") != nullptr) {
      watch.stop();
      // Still running a while after the hand-over: a status of our own, not the program's.
      QTimer::singleShot(100, [] { QCoreApplication::exit(7); });
    }
  });
  const int status = testing::exitStatusAfter([&] {
    splash = launch(messages, QCoreApplication::applicationDirPath());
    startBuiltWithSplash = testing::anyWindow("frmStart");
    watch.start(10);
  });
  qApp->removeEventFilter(&windows);

  EXPECT_EQ(status, 7);
  EXPECT_FALSE(startBuiltWithSplash);
  ASSERT_NE(testing::shownWindow("frmStart"), nullptr);
  EXPECT_TRUE(testing::shownWindow("frmStart")->isMaximized());
  EXPECT_TRUE(splash.isNull());
  const std::vector<std::pair<QString, QEvent::Type>> order{
      {"frmSplash", QEvent::Show}, {"frmSplash", QEvent::Hide}, {"frmStart", QEvent::Show}};
  EXPECT_EQ(windows.seen, order);
}

}  // namespace
}  // namespace vantle
