#include <QElapsedTimer>
#include <QScreen>
#include <QTest>

#include "app/splash_window.h"
#include "app/start_window.h"
#include "shell_test.h"

namespace vantle {
namespace {

struct SplashWindowTest : testing::ShellTest {
  StartWindow start{messages, QCoreApplication::applicationDirPath()};
  SplashWindow splash{start};
};

TEST_F(SplashWindowTest, OpensCentredAtItsSizeWithoutAFrame) {
  splash.show();
  EXPECT_EQ(splash.size(), QSize(820, 282));
  EXPECT_EQ(splash.geometry().center(), splash.screen()->geometry().center());
  EXPECT_EQ(splash.windowType(), Qt::SplashScreen);
  EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST_F(SplashWindowTest, HandsOverToTheStartWindowOnTheFifteenthTickAndTicksNoMore) {
  QElapsedTimer clock;
  clock.start();
  splash.show();

  ASSERT_TRUE(QTest::qWaitFor([&] { return start.isVisible(); }, 3000));
  EXPECT_GE(clock.elapsed(), 1400);
  EXPECT_EQ(splash.splashTicks(), 15);
  EXPECT_TRUE(splash.isHidden());
  EXPECT_TRUE(start.isMaximized());

  QTest::qWait(250);
  EXPECT_EQ(splash.splashTicks(), 15);
}

}  // namespace
}  // namespace vantle
