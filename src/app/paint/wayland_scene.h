#pragma once

#include <QImage>
#include <QObject>
#include <QPainter>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "app/paint/piece_scene.h"

struct wl_buffer;
struct wl_compositor;
struct wl_display;
struct wl_event_queue;
struct wl_shm;
struct wl_subcompositor;
struct wl_subsurface;
struct wl_surface;

namespace vantle {

// Natively on Wayland, each of a widget's pieces (back to front) in a surface of its own over the
// widget, which the compositor moves: a move sends a place, no pixels. Qt 6.4 would copy its whole
// window buffer before every paint while weston's pixman renderer holds the last one, and that
// renderer repaints all of a surface that takes a new buffer; here only a piece whose picture
// changes takes one, of its own size.
// The widget's child widgets (its text boxes) lie over the pieces, each in a surface of its own
// that shows a picture of it with the ground and the pieces behind, drawn anew after anything
// happens to it or behind it: a caret's blink or a key then costs a picture of the box, not a
// paint of the whole window.
class WaylandScene final : public QObject, public PieceScene {
 public:
  // Paints what lies behind the child widgets in a part of the widget: the ground and the pieces.
  using PaintBehind = std::function<void(QPainter& painter, const QRect& part)>;

  // Nothing unless the widget's window is a Wayland surface at a whole-number scale, under a
  // whole-number scale factor of Qt's.
  static std::unique_ptr<WaylandScene> over(QWidget& widget, size_t pieces,
                                            PaintBehind paintBehind);
  ~WaylandScene() override;

  qreal density() const override { return qreal(scale_ * units_); }
  bool showsGround() const override { return false; }
  void show(size_t piece, const QImage& image, const QPoint& place, const QRect& painted) override;
  void commit(std::span<const QRect> cover) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct PieceSurface {
    wl_surface* surface = nullptr;
    wl_subsurface* subsurface = nullptr;
    wl_buffer* shown = nullptr;
    bool ownsShown = false;  // a buffer made for this piece alone, not one of buffers_
    QPoint at{-1, -1};
    bool damaged = false;       // its last commit declared damage
    bool committedNow = false;  // since the scene's last commit
    QImage image;               // what was asked to show, and where
    QPoint place;
  };

  struct Child {
    QPointer<QWidget> widget;
    PieceSurface surface;
    QImage picture;     // what its surface shows
    bool stale = true;  // something happened to it since its picture was drawn
  };

  WaylandScene(QWidget& widget, wl_display* display, wl_surface* parent, int scale, int units,
               PaintBehind paintBehind);
  bool ready() const;
  wl_buffer* bufferOf(const QImage& image);
  wl_buffer* makeBuffer(const QImage& image) const;
  wl_surface* makeSurface(wl_surface* parent, wl_subsurface*& subsurface) const;
  PieceSurface makePiece() const;
  void destroy(const PieceSurface& piece) const;
  void showBuffer(PieceSurface& piece, wl_buffer* buffer, const QPoint& place);
  // A commit without damage for each piece whose last one declared some and that took none
  // since.
  void forgetDamage();
  // Shows the part of the image at the place that lies within the widget: the compositor clips
  // no surface to the window. A cached image's buffer is shared; a part of one, or an image not
  // cached, gets a buffer of the piece's own.
  void showClipped(PieceSurface& piece, const QImage& image, const QPoint& place, bool cached);
  // Shows the widget's child widgets from now on; the window no longer repaints them.
  void takeChildren();
  void childChanged(Child& child);
  void drawChildren();

  QWidget& widget_;
  PaintBehind paintBehind_;
  wl_display* display_;
  wl_event_queue* queue_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_subcompositor* subcompositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  int scale_;  // the buffers' scale, the window's own
  int units_;  // of the surfaces' coordinates in a pixel of the widget: Qt's scale factor
  wl_surface* surface_ = nullptr;  // the pieces' parent, over the widget and transparent
  wl_subsurface* subsurface_ = nullptr;
  wl_buffer* clear_ = nullptr;
  QPoint placed_{-1, -1};
  QRect clip_;  // the widget's rectangle the pieces were last clipped to
  std::vector<PieceSurface> pieces_;
  std::vector<Child> children_;
  std::unordered_map<qint64, wl_buffer*> buffers_;  // by the image's cache key, never changed
  std::vector<wl_buffer*> retired_;                 // a child's last picture, until the next commit
  QTimer childChanged_;                             // draws the stale children's pictures
  bool drawingChildren_ = false;
};

}  // namespace vantle
