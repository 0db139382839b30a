#include "app/paint/xcb_scene.h"

#include <xcb/shape.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "app/desktop/xcb_helpers.h"
#include "app/paint/meet.h"
#include "app/paint/shown_parts.h"

namespace vantle {

namespace {

// Whether the server takes Qt's RGB32 and ARGB32 pixels as they lie in memory: 32-bit pixels for
// depths 24 and 32, in this machine's byte order, and a window of 24 bits of true colour.
bool takesQtPixels(xcb_connection_t* x, xcb_visualid_t visual, uint8_t depth) {
  const xcb_setup_t* setup = xcb_get_setup(x);
  const uint8_t ours =
      Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST;
  if (depth != 24 || setup->image_byte_order != ours) {
    return false;
  }
  int wholeWords = 0;
  for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem != 0;
       xcb_format_next(&format)) {
    if ((format.data->depth == 24 || format.data->depth == 32) &&
        format.data->bits_per_pixel == 32) {
      ++wholeWords;
    }
  }
  for (auto screen = xcb_setup_roots_iterator(setup); screen.rem != 0; xcb_screen_next(&screen)) {
    for (auto depths = xcb_screen_allowed_depths_iterator(screen.data); depths.rem != 0;
         xcb_depth_next(&depths)) {
      for (auto type = xcb_depth_visuals_iterator(depths.data); type.rem != 0;
           xcb_visualtype_next(&type)) {
        if (type.data->visual_id == visual) {
          return wholeWords == 2 && type.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                 type.data->red_mask == 0xff0000 && type.data->green_mask == 0xff00 &&
                 type.data->blue_mask == 0xff;
        }
      }
    }
  }
  return false;
}

// Input shapes came with version 1.1 of the shape extension.
bool hasInputShapes(xcb_connection_t* x) {
  const xcb_query_extension_reply_t* shape = xcb_get_extension_data(x, &xcb_shape_id);
  if (shape == nullptr || shape->present == 0) {
    return false;
  }
  const auto version =
      xcbReply(xcb_shape_query_version_reply(x, xcb_shape_query_version(x), nullptr));
  return version != nullptr && (version->major_version > 1 ||
                                (version->major_version == 1 && version->minor_version >= 1));
}

// The render formats of a window's visual and of premultiplied 8-bit ARGB, as Qt's
// ARGB32_Premultiplied holds it; none where the server has no render extension.
std::pair<xcb_render_pictformat_t, xcb_render_pictformat_t> renderFormats(xcb_connection_t* x,
                                                                          xcb_visualid_t visual) {
  const xcb_query_extension_reply_t* render = xcb_get_extension_data(x, &xcb_render_id);
  if (render == nullptr || render->present == 0) {
    return {XCB_NONE, XCB_NONE};
  }
  const auto formats =
      xcbReply(xcb_render_query_pict_formats_reply(x, xcb_render_query_pict_formats(x), nullptr));
  if (formats == nullptr) {
    return {XCB_NONE, XCB_NONE};
  }
  xcb_render_pictformat_t ofVisual = XCB_NONE;
  xcb_render_pictformat_t argb = XCB_NONE;
  for (auto screen = xcb_render_query_pict_formats_screens_iterator(formats.get()); screen.rem != 0;
       xcb_render_pictscreen_next(&screen)) {
    for (auto depth = xcb_render_pictscreen_depths_iterator(screen.data); depth.rem != 0;
         xcb_render_pictdepth_next(&depth)) {
      for (auto v = xcb_render_pictdepth_visuals_iterator(depth.data); v.rem != 0;
           xcb_render_pictvisual_next(&v)) {
        if (v.data->visual == visual) {
          ofVisual = v.data->format;
        }
      }
    }
  }
  for (auto format = xcb_render_query_pict_formats_formats_iterator(formats.get()); format.rem != 0;
       xcb_render_pictforminfo_next(&format)) {
    const xcb_render_pictforminfo_t& f = *format.data;
    const xcb_render_directformat_t& d = f.direct;
    if (f.type == XCB_RENDER_PICT_TYPE_DIRECT && f.depth == 32 && d.alpha_shift == 24 &&
        d.alpha_mask == 0xff && d.red_shift == 16 && d.red_mask == 0xff && d.green_shift == 8 &&
        d.green_mask == 0xff && d.blue_shift == 0 && d.blue_mask == 0xff) {
      argb = f.id;
    }
  }
  return {ofVisual, argb};
}

}  // namespace

std::unique_ptr<XcbScene> XcbScene::over(QWidget& widget, size_t pieces, const Ground& ground) {
  xcb_connection_t* x = qtXConnection();
  if (x == nullptr || widget.devicePixelRatioF() != 1) {
    return nullptr;
  }
  const auto top = xcb_window_t(widget.window()->winId());
  const auto attributes =
      xcbReply(xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, top), nullptr));
  const auto geometry = xcbReply(xcb_get_geometry_reply(x, xcb_get_geometry(x, top), nullptr));
  if (attributes == nullptr || geometry == nullptr ||
      !takesQtPixels(x, attributes->visual, geometry->depth) || !hasInputShapes(x)) {
    return nullptr;
  }
  const auto [ofWindow, argb] = renderFormats(x, attributes->visual);
  if (ofWindow == XCB_NONE || argb == XCB_NONE) {
    return nullptr;
  }
  std::unique_ptr<XcbScene> scene(new XcbScene(widget, x, top, {ofWindow, argb}, ground));
  for (const GroundTile& tile : ground.tiles()) {
    scene->tiles_.push_back(scene->upload(tile.image, 24, ofWindow));
  }
  scene->pieces_.resize(pieces);
  xcb_map_window(x, scene->window_);
  return scene;
}

XcbScene::XcbScene(QWidget& widget, xcb_connection_t* x, xcb_window_t top, const Formats& formats,
                   const Ground& ground)
    : widget_(widget),
      x_(x),
      top_(top),
      formats_(formats),
      ground_(ground),
      groundPixel_(ground.colour().rgb() & 0xffffffU) {
  gc_ = xcb_generate_id(x_);
  const uint32_t noExposures = 0;
  xcb_create_gc(x_, gc_, top_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
  makeWindow();
  QCoreApplication::instance()->installNativeEventFilter(this);
}

void XcbScene::makeWindow() {
  placed_ = widget_.mapTo(widget_.window(), QPoint());
  size_ = widget_.size();
  window_ = xcb_generate_id(x_);
  // A pixel of 24-bit true colour is the colour's RGB. Its destruction is told, so that another
  // client's destroying it leaves no black field.
  const uint32_t values[] = {groundPixel_,
                             XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
  xcb_create_window(x_, XCB_COPY_FROM_PARENT, window_, top_, int16_t(placed_.x()),
                    int16_t(placed_.y()), uint16_t(size_.width()), uint16_t(size_.height()), 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                    XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
  // The pointer goes through to the widget, as if the window were not there.
  xcb_shape_rectangles(x_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED,
                       window_, 0, 0, 0, nullptr);
  target_ = xcb_generate_id(x_);
  xcb_render_create_picture(x_, target_, window_, formats_.window, 0, nullptr);
  cutStale_ = true;
}

XcbScene::~XcbScene() {
  QCoreApplication::instance()->removeNativeEventFilter(this);
  xcb_render_free_picture(x_, target_);
  xcb_destroy_window(x_, window_);
  for (const HeldPicture& tile : tiles_) {
    xcb_render_free_picture(x_, tile.picture);
    xcb_free_pixmap(x_, tile.pixmap);
  }
  for (const auto& [key, picture] : pictures_) {
    xcb_render_free_picture(x_, picture.picture);
    xcb_free_pixmap(x_, picture.pixmap);
  }
  xcb_free_gc(x_, gc_);
  if (argbGc_ != XCB_NONE) {
    xcb_free_gc(x_, argbGc_);
  }
  xcb_flush(x_);
}

XcbScene::HeldPicture XcbScene::upload(const QImage& image, uint8_t depth,
                                       xcb_render_pictformat_t format) {
  HeldPicture held;
  held.pixmap = xcb_generate_id(x_);
  xcb_create_pixmap(x_, depth, held.pixmap, top_, uint16_t(image.width()),
                    uint16_t(image.height()));
  if (depth == 32 && argbGc_ == XCB_NONE) {
    // A context draws on drawables of one depth.
    argbGc_ = xcb_generate_id(x_);
    xcb_create_gc(x_, argbGc_, held.pixmap, 0, nullptr);
  }
  // In bands of rows that fit in a request, under the core protocol's limit when it is lower.
  const auto most = size_t(xcb_get_maximum_request_length(x_)) * 4 - 64;
  const int perRequest = std::max(1, int(most / size_t(image.bytesPerLine())));
  for (int y = 0; y < image.height(); y += perRequest) {
    const int rows = std::min(perRequest, image.height() - y);
    xcb_put_image(x_, XCB_IMAGE_FORMAT_Z_PIXMAP, held.pixmap, depth == 32 ? argbGc_ : gc_,
                  uint16_t(image.width()), uint16_t(rows), 0, int16_t(y), 0, depth,
                  uint32_t(image.bytesPerLine() * rows), image.constScanLine(y));
  }
  held.picture = xcb_generate_id(x_);
  xcb_render_create_picture(x_, held.picture, held.pixmap, format, 0, nullptr);
  return held;
}

const XcbScene::HeldPicture& XcbScene::pictureOf(const QImage& image) {
  auto [at, made] = pictures_.try_emplace(image.cacheKey());
  if (made) {
    // Premultiplied, as the render extension blends it.
    at->second =
        upload(image.convertToFormat(QImage::Format_ARGB32_Premultiplied), 32, formats_.argb);
  }
  return at->second;
}

void XcbScene::show(size_t index, const QImage& image, const QPoint& place, const QRect& painted) {
  pieces_.at(index) = {image.isNull() ? nullptr : &pictureOf(image), place, painted};
}

void XcbScene::paint(std::span<const QRect> rectangles) {
  const auto composite = [&](uint8_t op, xcb_render_picture_t from, const QPoint& at,
                             const QRect& part) {
    xcb_render_composite(x_, op, from, XCB_NONE, target_, int16_t(part.x() - at.x()),
                         int16_t(part.y() - at.y()), 0, 0, int16_t(part.x()), int16_t(part.y()),
                         uint16_t(part.width()), uint16_t(part.height()));
  };
  for (const QRect& rectangle : rectangles) {
    // Where only the ground's colour lies, the window's background is filled in.
    ground_.lay(
        rectangle,
        [&](const QRect& part) {
          xcb_clear_area(x_, 0, window_, int16_t(part.x()), int16_t(part.y()),
                         uint16_t(part.width()), uint16_t(part.height()));
        },
        [&](size_t tile, const QRect& part) {
          composite(XCB_RENDER_PICT_OP_SRC, tiles_[tile].picture,
                    ground_.tiles()[tile].place.topLeft(), part);
        });
    for (const Shown& piece : pieces_) {
      if (piece.picture != nullptr && meet(piece.painted, rectangle)) {
        composite(XCB_RENDER_PICT_OP_OVER, piece.picture->picture, piece.at,
                  piece.painted & rectangle);
      }
    }
  }
}

void XcbScene::commit(std::span<const QRect> cover) {
  if (widget_.size() != size_) {
    // What a larger window uncovers comes as an exposure.
    size_ = widget_.size();
    const uint32_t extent[] = {uint32_t(size_.width()), uint32_t(size_.height())};
    xcb_configure_window(x_, window_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, extent);
    cutStale_ = true;
  }
  const QPoint at = widget_.mapTo(widget_.window(), QPoint());
  if (at != placed_) {
    placed_ = at;
    const uint32_t values[] = {uint32_t(at.x()), uint32_t(at.y())};
    xcb_configure_window(x_, window_, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
  }
  const QRegion cut = childWidgetsRegion(widget_);
  if (cutStale_ || cut != holesCut_) {
    holesCut_ = cut;
    cutStale_ = false;
    std::vector<xcb_rectangle_t> shown;
    for (const QRect& r : QRegion(widget_.rect()) - cut) {
      shown.push_back({int16_t(r.x()), int16_t(r.y()), uint16_t(r.width()), uint16_t(r.height())});
    }
    xcb_shape_rectangles(x_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_YX_BANDED,
                         window_, 0, 0, uint32_t(shown.size()), shown.data());
  }
  paint(cover);
  xcb_flush(x_);
}

bool XcbScene::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != QByteArrayLiteral("xcb_generic_event_t")) {
    return false;
  }
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) == XCB_DESTROY_NOTIFY &&
      reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == window_) {
    // Destroyed by another client: the server freed its picture with it. Made again, its first
    // exposure paints it whole.
    makeWindow();
    xcb_map_window(x_, window_);
    commit({});
    return true;
  }
  if ((event->response_type & 0x7f) != XCB_EXPOSE) {
    return false;
  }
  const auto* expose = reinterpret_cast<const xcb_expose_event_t*>(event);
  if (expose->window != window_) {
    return false;
  }
  // Filled again: the pieces may have been painted there since the server filled it, and
  // blending one twice darkens its smoothed edges.
  const QRect part(expose->x, expose->y, expose->width, expose->height);
  paint(std::span(&part, 1));
  xcb_flush(x_);
  return true;
}

}  // namespace vantle
