#pragma once

#include <xcb/render.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "app/piece_scene.h"
#include "app/repaint_cover.h"

class QPainter;
class QWidget;

namespace vantle {

// On X, a window of the scene's own over a widget, with what lies behind the pieces as its
// background, which the server holds, as it holds each piece's picture. A change repaints the
// places it touched there: the server clears them to the background and blends the pieces that
// meet them on top, so a tick sends rectangles and no pixels, and Qt neither paints nor flushes.
// The widget's child widgets show through holes in the window; input goes through it to the
// widget.
class XcbScene final : public PieceScene, private QAbstractNativeEventFilter {
 public:
  // Paints, in the widget's pixels, a part of what lies behind every piece.
  using GroundPainter = std::function<void(QPainter&, const QRect&)>;

  // Nothing unless the widget's window is an X window of 24-bit true colour at a density of 1,
  // on a server with the render extension and input shapes.
  static std::unique_ptr<XcbScene> over(QWidget& widget, size_t pieces,
                                        const GroundPainter& ground);
  ~XcbScene() override;

  qreal density() const override { return 1; }
  void show(size_t piece, const QImage& image, const QPoint& place) override;
  void commit() override;

 private:
  // A picture as the server holds it, and the part of it that is not transparent.
  struct Picture {
    xcb_pixmap_t pixmap = XCB_NONE;
    xcb_render_picture_t picture = XCB_NONE;
    QRect painted;
  };
  struct Piece {
    const Picture* shown = nullptr;  // none while hidden
    QPoint at;
    QRect painted() const { return shown->painted.translated(at); }
  };
  struct Formats {
    xcb_render_pictformat_t window = XCB_NONE;
    xcb_render_pictformat_t argb = XCB_NONE;
  };

  XcbScene(QWidget& widget, xcb_connection_t* x, xcb_window_t top, const Formats& formats,
           GroundPainter ground);
  // The first rows of an image into a pixmap of the server's.
  void putImage(xcb_pixmap_t target, const QImage& image, int rows, const QPoint& at) const;
  // What lies behind the pieces, as the window's background at the widget's size.
  void layGround();
  const Picture& pictureOf(const QImage& image);
  // The background, and the pieces over it, in the rectangles.
  void paint(std::span<const QRect> rectangles);
  QRegion holes() const;
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

  QWidget& widget_;
  xcb_connection_t* x_;
  xcb_window_t top_;
  Formats formats_;
  GroundPainter paintGround_;
  xcb_gcontext_t gc_ = XCB_NONE;      // for the window's depth
  xcb_gcontext_t argbGc_ = XCB_NONE;  // for the pictures'
  xcb_pixmap_t ground_ = XCB_NONE;
  QSize groundSize_;
  xcb_window_t window_ = XCB_NONE;  // over the widget
  xcb_render_picture_t target_ = XCB_NONE;
  QPoint placed_;
  QRegion holesCut_;
  bool cutStale_ = true;
  std::vector<Piece> pieces_;
  std::unordered_map<qint64, Picture> pictures_;  // by the image's cache key, never changed
  std::vector<QRect> changes_;                    // since the last commit
  RepaintCover cover_;
};

}  // namespace vantle
