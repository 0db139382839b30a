// The Wayland scene on a weston of the test's own: what weston shows of the field, after each of
// a series of changes and repaints, against Qt's paint of the same field.
#include <xcb/xcb.h>

#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/desktop/xcb_helpers.h"
#include "scene_script.h"

namespace vantle::testing {
namespace {

struct WaylandSceneTest : SceneScriptTest {
  void SetUp() override {
    SceneScriptTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) {
      return;
    }
    // The Xvfb weston draws its output in.
    x.reset(xcb_connect(nullptr, nullptr));
    ASSERT_EQ(xcb_connection_has_error(x.get()), 0);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x.get())).data->root;
    const auto tree =
        xcbReply(xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), root), nullptr));
    ASSERT_NE(tree, nullptr);
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
      const xcb_window_t child = xcb_query_tree_children(tree.get())[i];
      const auto geometry =
          xcbReply(xcb_get_geometry_reply(x.get(), xcb_get_geometry(x.get(), child), nullptr));
      if (geometry != nullptr && geometry->width == kWindow.width() &&
          geometry->height == kWindow.height()) {
        output = child;
      }
    }
    ASSERT_NE(output, xcb_window_t(XCB_NONE)) << "no window of weston's output in its Xvfb";
  }

  // What weston's output shows, which the kiosk shell gives the window whole.
  QImage onScreen() override {
    const auto pixels = xcbReply(xcb_get_image_reply(
        x.get(),
        xcb_get_image(x.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, output, 0, 0, uint16_t(kWindow.width()),
                      uint16_t(kWindow.height()), ~0U),
        nullptr));
    if (pixels == nullptr) {
      return {};
    }
    // 32 bits a pixel of 24-bit depth, in this machine's order: Qt's RGB32.
    QImage image(kWindow, QImage::Format_RGB32);
    const uint8_t* data = xcb_get_image_data(pixels.get());
    for (int y = 0; y < image.height(); ++y) {
      std::memcpy(image.scanLine(y), data + qsizetype(y) * kWindow.width() * 4,
                  size_t(kWindow.width()) * 4);
    }
    return image;
  }

  // On Wayland the compositor keeps what it showed; it is the window that paints again, as when
  // Qt repaints a part of it.
  void expose(std::span<const QRect> rectangles) override {
    for (const QRect& r : rectangles) {
      shown.view->repaint(r);
    }
  }

  std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> x{nullptr, &xcb_disconnect};
  xcb_window_t output = XCB_NONE;
};

TEST_F(WaylandSceneTest, ShowsWhatQtPaintsAfterEveryMoveHideRepaintAndTextBoxChange) {
  runScript();
}

}  // namespace
}  // namespace vantle::testing

int main(int argc, char* argv[]) {
  return vantle::testing::sceneTestMain(argc, argv, "wayland",
                                        vantle::testing::SceneScriptTest::kWindow);
}
