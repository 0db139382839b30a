#pragma once

#include <xcb/render.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <cstddef>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "app/paint/ground.h"
#include "app/paint/piece_scene.h"

class QWidget;

namespace vantle {

// On X, a window of the scene's own over a widget, filled with the ground's colour, and the
// ground's tiles and each piece's picture held by the X server. A commit repaints the cover it is
// given there: the server fills it, copies the tiles and blends the pieces that meet it, so a
// tick sends rectangles and no pixels, and Qt neither paints nor flushes. The widget's child
// widgets show through holes in the window; input goes through it to the widget.
class XcbScene final : public PieceScene, private QAbstractNativeEventFilter {
 public:
  // Nothing unless the widget's window is an X window of 24-bit true colour at a density of 1,
  // on a server with the render extension and input shapes.
  // The ground is the widget's, and lives as long as the scene.
  static std::unique_ptr<XcbScene> over(QWidget& widget, size_t pieces, const Ground& ground);
  ~XcbScene() override;

  qreal density() const override { return 1; }
  bool showsGround() const override { return true; }
  void show(size_t piece, const QImage& image, const QPoint& place, const QRect& painted) override;
  void commit(std::span<const QRect> cover) override;

 private:
  // A picture as the server holds it.
  struct HeldPicture {
    xcb_pixmap_t pixmap = XCB_NONE;
    xcb_render_picture_t picture = XCB_NONE;
  };
  // A piece as the view handed it.
  struct Shown {
    const HeldPicture* picture = nullptr;  // none while hidden
    QPoint at;
    QRect painted;
  };
  struct Formats {
    xcb_render_pictformat_t window = XCB_NONE;
    xcb_render_pictformat_t argb = XCB_NONE;
  };

  XcbScene(QWidget& widget, xcb_connection_t* x, xcb_window_t top, const Formats& formats,
           const Ground& ground);
  // The window over the widget, where it lies now, and its picture; not yet mapped.
  void makeWindow();
  // A picture of the server's with the image's pixels.
  HeldPicture upload(const QImage& image, uint8_t depth, xcb_render_pictformat_t format);
  const HeldPicture& pictureOf(const QImage& image);
  // The ground, and the pieces over it, in the rectangles.
  void paint(std::span<const QRect> rectangles);
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

  QWidget& widget_;
  xcb_connection_t* x_;
  xcb_window_t top_;
  Formats formats_;
  const Ground& ground_;
  uint32_t groundPixel_;
  xcb_gcontext_t gc_ = XCB_NONE;      // for the window's depth
  xcb_gcontext_t argbGc_ = XCB_NONE;  // for the pictures'
  std::vector<HeldPicture> tiles_;    // the ground's, in its order
  xcb_window_t window_ = XCB_NONE;    // over the widget
  QSize size_;
  xcb_render_picture_t target_ = XCB_NONE;
  QPoint placed_;
  QRegion holesCut_;
  bool cutStale_ = true;
  std::vector<Shown> pieces_;
  std::unordered_map<qint64, HeldPicture> pictures_;  // by the image's cache key, never changed
};

}  // namespace vantle
