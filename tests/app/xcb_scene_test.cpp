// The X scene on an Xvfb of the test's own: what the X server shows of the field, after each of
// a series of changes and exposures, against Qt's paint of the same field.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>
#include <memory>

#include "app/desktop/xcb_helpers.h"
#include "scene_script.h"

namespace vantle::testing {
namespace {

// A screen larger than the window, so the pointer can wait outside it.
constexpr QSize kScreen{1280, 1024};

struct XcbSceneTest : SceneScriptTest {
  void SetUp() override {
    SceneScriptTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) {
      return;
    }
    // Another client's connection, as the window laid over the field would be.
    other.reset(xcb_connect(nullptr, nullptr));
    ASSERT_EQ(xcb_connection_has_error(other.get()), 0);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(other.get())).data;
    // Away from the text boxes, which the pointer would light up.
    xcb_warp_pointer(other.get(), XCB_NONE, screen->root, 0, 0, 0, 0, int16_t(kScreen.width() - 1),
                     int16_t(kScreen.height() - 1));
    roundTrip();
  }

  // The scene's window, the one window inside the field window's.
  xcb_window_t sceneWindow() {
    const auto top = xcb_window_t(shownWindow->winId());
    const auto tree =
        xcbReply(xcb_query_tree_reply(other.get(), xcb_query_tree(other.get(), top), nullptr));
    if (tree == nullptr || xcb_query_tree_children_length(tree.get()) != 1) {
      return XCB_NONE;
    }
    return xcb_query_tree_children(tree.get())[0];
  }

  // Until the server has handled what this connection sent.
  void roundTrip() {
    std::free(xcb_get_input_focus_reply(other.get(), xcb_get_input_focus(other.get()), nullptr));
  }

  QImage onScreen() override {
    const QPoint at = shownWindow->mapToGlobal(QPoint());
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, at.x(), at.y(), kWindow.width(), kWindow.height())
        .toImage();
  }

  // The server fills each rectangle with the window's background and asks its owner to paint
  // it, as when a window over it goes: all are filled before the scene paints the first.
  void expose(std::span<const QRect> rectangles) override {
    const xcb_window_t window = sceneWindow();
    ASSERT_NE(window, xcb_window_t(XCB_NONE)) << "no scene window in the field window";
    for (const QRect& r : rectangles) {
      xcb_clear_area(other.get(), 1, window, int16_t(r.x()), int16_t(r.y()), uint16_t(r.width()),
                     uint16_t(r.height()));
    }
    roundTrip();
  }

  std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> other{nullptr, &xcb_disconnect};
};

TEST_F(XcbSceneTest, ShowsWhatQtPaintsAfterEveryMoveHideExposureAndTextBoxChange) {
  runScript();
}

}  // namespace
}  // namespace vantle::testing

int main(int argc, char* argv[]) {
  return vantle::testing::sceneTestMain(argc, argv, "xcb", vantle::testing::kScreen);
}
