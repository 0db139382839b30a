#include "app/desktop/gray_colours.h"

#include <QPlatformSurfaceEvent>
#include <QWindow>
#include <array>

#include "app/desktop/xcb_helpers.h"

namespace vantle {

namespace {

constexpr int kGrays = 256;

// The default screen's visual of the class and depth, or XCB_NONE.
xcb_visualid_t visualOf(const xcb_screen_t& screen, uint8_t visualClass, uint8_t depth) {
  for (auto depths = xcb_screen_allowed_depths_iterator(&screen); depths.rem != 0;
       xcb_depth_next(&depths)) {
    if (depths.data->depth != depth) {
      continue;
    }
    for (auto type = xcb_depth_visuals_iterator(depths.data); type.rem != 0;
         xcb_visualtype_next(&type)) {
      if (type.data->_class == visualClass) {
        return type.data->visual_id;
      }
    }
  }
  return XCB_NONE;
}

}  // namespace

xcb_visualid_t grayVisualForQt(xcb_connection_t* x, int screenNumber) {
  auto screen = xcb_setup_roots_iterator(xcb_get_setup(x));
  for (; screen.rem != 0 && screenNumber > 0; --screenNumber) {
    xcb_screen_next(&screen);
  }
  // Qt takes a depth of 8 only in gray scale.
  if (screen.rem == 0 || screen.data->root_depth != 8) {
    return XCB_NONE;
  }
  const xcb_visualid_t gray = visualOf(*screen.data, XCB_VISUAL_CLASS_GRAY_SCALE, 8);
  return screen.data->root_visual == gray ? XCB_NONE : gray;
}

GrayColours::~GrayColours() {
  if (ramp_ != XCB_NONE) {
    xcb_free_colormap(x_, ramp_);
  }
}

bool GrayColours::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::PlatformSurface || !watched->isWindowType() ||
      static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() !=
          QPlatformSurfaceEvent::SurfaceCreated) {
    return false;
  }
  xcb_connection_t* const x = qtXConnection();
  if (x == nullptr) {
    return false;
  }
  const auto window = xcb_window_t(static_cast<QWindow*>(watched)->winId());
  if (ramp_ == XCB_NONE) {
    x_ = x;
    ramp_ = xcb_generate_id(x_);
    xcb_create_colormap(x_, XCB_COLORMAP_ALLOC_ALL, ramp_, window, visual_);
    std::array<xcb_coloritem_t, kGrays> grays{};
    for (int v = 0; v < kGrays; ++v) {
      const auto level = uint16_t(v * 0x101);
      grays[size_t(v)] = {uint32_t(v),
                          level,
                          level,
                          level,
                          XCB_COLOR_FLAG_RED | XCB_COLOR_FLAG_GREEN | XCB_COLOR_FLAG_BLUE,
                          0};
    }
    xcb_store_colors(x_, ramp_, kGrays, grays.data());
  }
  xcb_change_window_attributes(x_, window, XCB_CW_COLORMAP, &ramp_);
  xcb_flush(x_);
  return false;
}

}  // namespace vantle
