#include <QElapsedTimer>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include "app/launch.h"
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

TEST_F(SplashWindowTest, OpensCentredAtItsSizeWithoutAFrame) {
  splash->show();
  EXPECT_EQ(splash->size(), QSize(820, 282));
  EXPECT_EQ(splash->geometry().center(), splash->screen()->geometry().center());
  EXPECT_EQ(splash->windowType(), Qt::SplashScreen);
  EXPECT_TRUE(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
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

using LaunchTest = testing::ShellTest;

TEST_F(LaunchTest, BuildsTheStartWindowOnlyWhenTheSplashGivesWayToIt) {
  QPointer<SplashWindow> splash = launch(messages, QCoreApplication::applicationDirPath());
  EXPECT_TRUE(splash->isVisible());
  EXPECT_FALSE(testing::anyWindow("frmStart"));

  ASSERT_TRUE(QTest::qWaitFor([] { return testing::shownWindow("frmStart") != nullptr; }, 3000));
  EXPECT_TRUE(testing::shownWindow("frmStart")->isMaximized());
  QTest::qWait(50);
  EXPECT_TRUE(splash.isNull());
}

}  // namespace
}  // namespace vantle
