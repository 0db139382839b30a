#pragma once

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QSize>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/buffer_lacks.h"

class QPainter;
class QWidget;
struct wl_buffer;
struct wl_compositor;
struct wl_display;
struct wl_event_queue;
struct wl_shm;
struct wl_subcompositor;
struct wl_subsurface;
struct wl_surface;

namespace vantle {

// Natively on Wayland, a surface of the widget's own over its place in the window, which the
// widget's changes are painted into. Qt 6.4 copies the whole window buffer before every paint
// while the compositor still holds the last one (weston's pixman renderer holds it until the next
// comes); each buffer here instead repaints only what changed since it was last painted. The
// widget's child widgets show through holes in it.
class WaylandOverlay {
 public:
  using Draw = std::function<void(QPainter&, const QRegion&)>;

  // Nothing unless the widget's window is a Wayland surface at a whole-number scale.
  static std::unique_ptr<WaylandOverlay> over(QWidget& widget, Draw draw);
  WaylandOverlay(const WaylandOverlay&) = delete;
  WaylandOverlay& operator=(const WaylandOverlay&) = delete;
  ~WaylandOverlay();

  // Draws the region of the widget into a free buffer and shows it.
  void show(const QRegion& region);

 private:
  struct Buffer {
    wl_buffer* buffer = nullptr;
    uchar* bits = nullptr;
    qsizetype bytes = 0;
    QImage image;
    bool busy = false;
  };

  WaylandOverlay(QWidget& widget, Draw draw, wl_display* display, wl_surface* parent, int scale);
  bool ready() const;
  // The index of a buffer the compositor does not hold, made if need be; none if none can be.
  std::optional<size_t> freeBuffer();
  bool makeBuffer();
  // Where the widget's child widgets are.
  QRegion holes() const;
  void place();
  static void released(void* data, wl_buffer* buffer);

  QWidget& widget_;
  Draw draw_;
  wl_display* display_;
  wl_event_queue* queue_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_subcompositor* subcompositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  wl_surface* surface_ = nullptr;
  wl_subsurface* subsurface_ = nullptr;
  int scale_;
  QSize size_;  // in the widget's pixels, as the buffers were made
  QPoint placed_{-1, -1};
  std::vector<std::unique_ptr<Buffer>> buffers_;
  BufferLacks lacks_;  // in the order of buffers_
};

}  // namespace vantle
