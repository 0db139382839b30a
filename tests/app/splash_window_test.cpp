#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <utility>
#include <vector>

#include "app/launch.h"
#include "app/looks/own_png.h"
#include "app/windows/splash_window.h"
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

// The splash as its layout describes it, each row as the window shows it. The frame's border
// and the taskbar are the X server's to show, and the end-to-end run reads them there; its
// Timer1 is timed by the hand-over below.
TEST_F(SplashWindowTest, ShowsItsRowsAsItOpens) {
  splash->show();
  // Where it opens, before the offscreen window system puts its frame around it.
  const QPoint middle = splash->geometry().center();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(splash));
  const QImage shown = splash->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage picture =
      ownPng(QStringLiteral(":/art/splash.png")).convertToFormat(QImage::Format_RGB32);
  const Qt::WindowFlags titleBar = Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
  const struct {
    const char* row;
    QVariant seen, described;
  } rows[] = {
      {"frame: no title text", splash->windowTitle(), QString()},
      {"frame: no title bar, control menu or buttons", bool(splash->windowFlags() & titleBar),
       false},
      {"place: centred on the screen", middle, splash->screen()->geometry().center()},
      {"client area", splash->size(), QSize(820, 282)},
      {"client area: fixed, at least", splash->minimumSize(), QSize(820, 282)},
      {"client area: fixed, at most", splash->maximumSize(), QSize(820, 282)},
      {"picture: 864 x 288", picture.size(), QSize(864, 288)},
      // The offscreen window system frames its windows, so the whole client area is the
      // picture's top-left part at its own size, its right and bottom cut off.
      {"picture: from the top-left corner, covering the background", shown,
       picture.copy(0, 0, 820, 282)},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(row.seen, row.described) << row.row;
  }
}

TEST_F(SplashWindowTest, HandsOverOnTheFifteenthTickOnceAndGoes) {
  QElapsedTimer clock;
  clock.start();
  splash->show();

  ASSERT_TRUE(QTest::qWaitFor([&] { return handOvers > 0; }, 3000));
  EXPECT_GE(clock.elapsed(), 1400);
  EXPECT_EQ(ticksAtHandOver, 15);

  // Once gone it can hand over no more.
  EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, 1000));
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
