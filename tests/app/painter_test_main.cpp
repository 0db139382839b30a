#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QTemporaryDir>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/display_check.h"
#include "app/desktop/gray_colours.h"
#include "painter_test.h"
#include "test_servers.h"

namespace vantle::testing {
QString serverProblem;
}  // namespace vantle::testing

// The painters' tests on the display VANTLE_TEST_XVFB's arguments give an Xvfb of their own
// ("-screen 0 1280x1024x8"), natively on a weston in that Xvfb where VANTLE_TEST_WESTON is set,
// or under Qt's offscreen platform without them; QT_SCALE_FACTOR as the run sets it. Listing
// the tests starts nothing.
int main(int argc, char* argv[]) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) {
    return RUN_ALL_TESTS();
  }
  QString& problem = vantle::testing::serverProblem;
  const QString xvfb = qEnvironmentVariable("VANTLE_TEST_XVFB");
  const std::optional<vantle::testing::TestServer> server =
      xvfb.isEmpty() ? std::nullopt
                     : vantle::testing::TestServer::xvfb(xvfb.split(QLatin1Char(' ')), problem);
  if (server) {
    qputenv("DISPLAY", server->display().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
  } else {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  std::optional<QTemporaryDir> runtime;
  std::optional<vantle::testing::TestServer> compositor;
  if (server && qEnvironmentVariableIsSet("VANTLE_TEST_WESTON")) {
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
      // Made for the owner alone, as weston asks.
      runtime.emplace();
      qputenv("XDG_RUNTIME_DIR", runtime->path().toLocal8Bit());
    }
    compositor = vantle::testing::TestServer::weston(
        QStringLiteral("vantle-test-%1").arg(QCoreApplication::applicationPid()),
        {QStringLiteral("--width=2200"), QStringLiteral("--height=1600"),
         QStringLiteral("--config=" VANTLE_WESTON_SETTINGS)},
        problem);
    if (compositor) {
      qputenv("WAYLAND_DISPLAY", compositor->display().toLocal8Bit());
      qputenv("QT_QPA_PLATFORM", "wayland");
    }
  }
  // As the game starts Qt: on a screen of palette colours, in its gray-scale visual.
  const xcb_visualid_t grayVisual = vantle::choosePlatform(vantle::installedPlatforms()).grayVisual;
  std::string visualId = std::to_string(grayVisual);
  char visualOption[] = "-visual";
  std::vector<char*> qtArgv{argv[0]};
  if (grayVisual != XCB_NONE) {
    qtArgv.insert(qtArgv.end(), {visualOption, visualId.data()});
  }
  static int qtArgc = int(qtArgv.size());
  qtArgv.push_back(nullptr);
  QApplication app(qtArgc, qtArgv.data());
  vantle::GrayColours grayColours(grayVisual);
  if (grayVisual != XCB_NONE) {
    app.installEventFilter(&grayColours);
  }
  // As in the game: no on-screen keyboard comes up over the field.
  app.setAutoSipEnabled(false);
  // A caret that does not blink shows the same at every look.
  QApplication::setCursorFlashTime(0);
  return RUN_ALL_TESTS();
}
