#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/gray_colours.h"
#include "painter_test.h"
#include "test_servers.h"

namespace vantle::testing {
QString serverProblem;
}  // namespace vantle::testing

// The painters' tests on the display VANTLE_TEST_XVFB's arguments give an Xvfb of their own
// ("-screen 0 1280x1024x8"), or under Qt's offscreen platform without it; QT_SCALE_FACTOR as
// the run sets it. Listing the tests starts nothing.
int main(int argc, char* argv[]) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) {
    return RUN_ALL_TESTS();
  }
  const QString xvfb = qEnvironmentVariable("VANTLE_TEST_XVFB");
  const std::optional<vantle::testing::TestServer> server =
      xvfb.isEmpty() ? std::nullopt
                     : vantle::testing::TestServer::xvfb(xvfb.split(QLatin1Char(' ')),
                                                         vantle::testing::serverProblem);
  if (server) {
    qputenv("DISPLAY", server->display().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
  } else {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // As the game starts Qt: on a screen of palette colours, in its gray-scale visual.
  const xcb_visualid_t grayVisual = server ? vantle::grayVisualForQt() : XCB_NONE;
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
  // A caret that does not blink shows the same at every look.
  QApplication::setCursorFlashTime(0);
  return RUN_ALL_TESTS();
}
