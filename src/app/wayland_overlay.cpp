/*
 * Shows a widget's picture on a Wayland subsurface over its window, drawn into memory shared with
 * the compositor. over() checks that the platform can do this and builds the overlay; show() then
 * takes a free buffer, draws what that buffer lacks, clears the places of child widgets, and
 * commits. lacks_ is kept index for index with buffers_, so entries must be added and removed in
 * both together. Buffer releases arrive on queue_, which freeBuffer() dispatches, so busy flags
 * change there and not at arbitrary moments.
 */
#include "app/wayland_overlay.h"

#include <qpa/qplatformnativeinterface.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <QGuiApplication>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <string_view>

namespace vantle {

namespace {

// The compositor holds a buffer until the next one comes, so two are in turn; a third covers a
// release that comes late.
constexpr size_t kMostBuffers = 3;

// A member stays null if the compositor does not offer that interface, or offers wl_compositor
// below version 4; ready() is then false.
struct Globals {
  wl_compositor* compositor = nullptr;
  wl_subcompositor* subcompositor = nullptr;
  wl_shm* shm = nullptr;
};

void announced(void* data, wl_registry* registry, uint32_t name, const char* interface,
               uint32_t version) {
  auto& globals = *static_cast<Globals*>(data);
  const std::string_view which(interface);
  // Version 4 of the surface takes damage in the buffer's pixels.
  if (which == wl_compositor_interface.name && version >= 4) {
    globals.compositor =
        static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 4));
  } else if (which == wl_subcompositor_interface.name) {
    globals.subcompositor = static_cast<wl_subcompositor*>(
        wl_registry_bind(registry, name, &wl_subcompositor_interface, 1));
  } else if (which == wl_shm_interface.name) {
    globals.shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  }
}

// The entry cannot be left null, as libwayland aborts on an event whose listener function is
// missing.
void withdrawn(void*, wl_registry*, uint32_t) {}

constexpr wl_registry_listener kRegistryListener{announced, withdrawn};

}  // namespace

std::unique_ptr<WaylandOverlay> WaylandOverlay::over(QWidget& widget, Draw draw) {
  if (QGuiApplication::platformName() != QLatin1String("wayland")) {
    return nullptr;
  }
  QWindow* window = widget.window()->windowHandle();
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  if (window == nullptr || window->handle() == nullptr || native == nullptr) {
    return nullptr;
  }
  auto* display = static_cast<wl_display*>(
      native->nativeResourceForIntegration(QByteArrayLiteral("wl_display")));
  auto* parent = static_cast<wl_surface*>(
      native->nativeResourceForWindow(QByteArrayLiteral("surface"), window));
  const qreal density = window->devicePixelRatio();
  // The surface's buffer scale is a whole number, so a density of 1.5 is refused while 1 and 2
  // pass.
  if (display == nullptr || parent == nullptr || density != qreal(int(density)) || density < 1) {
    return nullptr;
  }
  std::unique_ptr<WaylandOverlay> overlay(
      new WaylandOverlay(widget, std::move(draw), display, parent, int(density)));
  // Whether the globals exist is known only after the constructor's round trip. On failure the
  // destructor releases whichever were bound.
  if (!overlay->ready()) {
    return nullptr;
  }
  return overlay;
}

WaylandOverlay::WaylandOverlay(QWidget& widget, Draw draw, wl_display* display, wl_surface* parent,
                               int scale)
    : widget_(widget), draw_(std::move(draw)), display_(display), scale_(scale) {
  // A queue of our own, so Qt's dispatching never meets these objects' events.
  queue_ = wl_display_create_queue(display_);
  // The registry is created through a wrapper already set to queue_, so even its first event
  // arrives there; objects bound from it inherit the queue.
  auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), queue_);
  wl_registry* registry = wl_display_get_registry(wrapped);
  wl_proxy_wrapper_destroy(wrapped);
  Globals globals;
  wl_registry_add_listener(registry, &kRegistryListener, &globals);
  // One round trip is enough, as the compositor announces its globals before it answers the sync.
  // The registry goes right after, because its listener points at the local globals.
  wl_display_roundtrip_queue(display_, queue_);
  wl_registry_destroy(registry);
  compositor_ = globals.compositor;
  subcompositor_ = globals.subcompositor;
  shm_ = globals.shm;
  if (!ready()) {
    return;
  }
  surface_ = wl_compositor_create_surface(compositor_);
  subsurface_ = wl_subcompositor_get_subsurface(subcompositor_, surface_, parent);
  // Its commits show at once, not with the window's next one.
  wl_subsurface_set_desync(subsurface_);
  wl_surface_set_buffer_scale(surface_, scale_);
  // The pointer goes through to the window, which has the widgets that take it.
  wl_region* none = wl_compositor_create_region(compositor_);
  // A new region is empty, which means no input at all; a null region would mean the whole
  // surface. The compositor copies the region, so it can be destroyed at once.
  wl_surface_set_input_region(surface_, none);
  wl_region_destroy(none);
}

WaylandOverlay::~WaylandOverlay() {
  for (const auto& buffer : buffers_) {
    wl_buffer_destroy(buffer->buffer);
    munmap(buffer->bits, size_t(buffer->bytes));
  }
  if (subsurface_ != nullptr) {
    wl_subsurface_destroy(subsurface_);
    wl_surface_destroy(surface_);
  }
  if (shm_ != nullptr) {
    wl_shm_destroy(shm_);
  }
  if (subcompositor_ != nullptr) {
    wl_subcompositor_destroy(subcompositor_);
  }
  if (compositor_ != nullptr) {
    wl_compositor_destroy(compositor_);
  }
  // The destroy requests wait in the client's buffer until flushed. The queue goes last because
  // the objects above belong to it; the display is not disconnected here.
  wl_display_flush(display_);
  wl_event_queue_destroy(queue_);
}

bool WaylandOverlay::ready() const {
  return compositor_ != nullptr && subcompositor_ != nullptr && shm_ != nullptr;
}

void WaylandOverlay::released(void* data, wl_buffer*) {
  static_cast<Buffer*>(data)->busy = false;
}

// Returns the index of a buffer the compositor is not using, making one while there are fewer than
// kMostBuffers and otherwise waiting for a release. It returns nothing if a buffer cannot be made
// or the connection fails.
std::optional<size_t> WaylandOverlay::freeBuffer() {
  wl_display_dispatch_queue_pending(display_, queue_);
  for (;;) {
    // Buffers of another size go as soon as the compositor lets them go.
    for (size_t i = buffers_.size(); i-- > 0;) {
      Buffer& buffer = *buffers_[i];
      // Sizes compare in widget units: an image of 200 by 100 pixels at scale 2 matches a widget
      // of 100 by 50. The walk runs backwards so that erasing shifts no index still to be visited.
      if (!buffer.busy && buffer.image.deviceIndependentSize().toSize() != size_) {
        wl_buffer_destroy(buffer.buffer);
        munmap(buffer.bits, size_t(buffer.bytes));
        buffers_.erase(buffers_.begin() + std::ptrdiff_t(i));
        lacks_.remove(i);
      }
    }
    for (size_t i = 0; i < buffers_.size(); ++i) {
      if (!buffers_[i]->busy) {
        return i;
      }
    }
    if (buffers_.size() < kMostBuffers) {
      return makeBuffer() ? std::optional(buffers_.size() - 1) : std::nullopt;
    }
    // This blocks until the compositor has answered, by which time a release may have come; the
    // loop then looks again.
    if (wl_display_roundtrip_queue(display_, queue_) < 0) {
      return std::nullopt;
    }
  }
}

// At scale 2 a widget of 300 by 200 needs 600 by 400 pixels, so a stride of 2400 bytes and 960000
// bytes in all.
bool WaylandOverlay::makeBuffer() {
  const QSize pixels = size_ * scale_;
  const int stride = pixels.width() * 4;
  auto buffer = std::make_unique<Buffer>();
  buffer->bytes = qsizetype(stride) * pixels.height();
  const int fd = memfd_create("vantle-field", MFD_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  // A new memfd has no length, so it must be sized before it is mapped.
  void* bits = ftruncate(fd, buffer->bytes) == 0
                   ? mmap(nullptr, size_t(buffer->bytes), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                   : MAP_FAILED;
  if (bits == MAP_FAILED) {
    close(fd);
    return false;
  }
  wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, int32_t(buffer->bytes));
  buffer->buffer = wl_shm_pool_create_buffer(pool, 0, pixels.width(), pixels.height(), stride,
                                             WL_SHM_FORMAT_ARGB8888);
  // The buffer keeps the pool's memory alive, and the mapping does not need the descriptor, so
  // both can go here.
  wl_shm_pool_destroy(pool);
  close(fd);
  buffer->bits = static_cast<uchar*>(bits);
  // ARGB8888 is premultiplied, in the machine's byte order: Qt's ARGB32_Premultiplied.
  buffer->image = QImage(buffer->bits, pixels.width(), pixels.height(), stride,
                         QImage::Format_ARGB32_Premultiplied);
  buffer->image.setDevicePixelRatio(scale_);
  static constexpr wl_buffer_listener kListener{released};
  // libwayland keeps both pointers: the listener is therefore static, and the Buffer is held by
  // pointer so that its address survives changes to buffers_.
  wl_buffer_add_listener(buffer->buffer, &kListener, buffer.get());
  buffers_.push_back(std::move(buffer));
  lacks_.add(QRect(QPoint(), size_));
  return true;
}

QRegion WaylandOverlay::holes() const {
  QRegion holes;
  for (const QWidget* child : widget_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isVisible()) {
      holes += child->geometry();
    }
  }
  return holes;
}

void WaylandOverlay::place() {
  const QWindow* window = widget_.window()->windowHandle();
  const QMargins frame = window->frameMargins();
  // A subsurface is placed from the corner of the parent surface, which includes the frame Qt
  // draws. A widget at (10, 20) inside a frame 4 wide and 30 high at the top goes to (14, 50).
  const QPoint at = widget_.mapTo(widget_.window(), QPoint()) + QPoint(frame.left(), frame.top());
  if (at != placed_) {
    placed_ = at;
    wl_subsurface_set_position(subsurface_, at.x(), at.y());
    // The place takes effect with the window's next commit.
    widget_.window()->update(QRect(0, 0, 1, 1));
  }
}

void WaylandOverlay::show(const QRegion& region) {
  if (widget_.size() != size_) {
    size_ = widget_.size();
    lacks_.lackAll(QRect(QPoint(), size_));
    // Opaque but for the holes, so the compositor neither blends it nor draws the window below.
    wl_region* opaque = wl_compositor_create_region(compositor_);
    for (const QRect& rect : QRegion(QRect(QPoint(), size_)) - holes()) {
      wl_region_add(opaque, rect.x(), rect.y(), rect.width(), rect.height());
    }
    wl_surface_set_opaque_region(surface_, opaque);
    wl_region_destroy(opaque);
  }
  // An empty widget would need a mapping of zero bytes, which mmap refuses.
  if (size_.isEmpty()) {
    return;
  }
  const std::optional<size_t> free = freeBuffer();
  if (!free) {
    return;
  }
  Buffer& buffer = *buffers_[*free];
  // The free buffer may have been drawn several frames ago, so more than the region asked for can
  // need painting.
  const QRegion painted = lacks_.paint(*free, region) & QRect(QPoint(), size_);
  {
    QPainter painter(&buffer.image);
    draw_(painter, painted);
    // The child widgets are the window's: they show through.
    painter.setClipping(false);
    // Source mode replaces the pixels; under the default mode a transparent fill would change
    // nothing.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& hole : painted& holes()) {
      painter.fillRect(hole, Qt::transparent);
    }
  }
  place();
  wl_surface_attach(surface_, buffer.buffer, 0, 0);
  // Damage is given in buffer pixels: at scale 2 a rectangle at (10, 5) is reported at (20, 10).
  // Like the attached buffer, it is pending until the commit.
  for (const QRect& rect : painted) {
    wl_surface_damage_buffer(surface_, rect.x() * scale_, rect.y() * scale_, rect.width() * scale_,
                             rect.height() * scale_);
  }
  wl_surface_commit(surface_);
  // From the commit on the compositor may read the memory, so the buffer is not drawn into again
  // until released() clears the flag.
  buffer.busy = true;
  wl_display_flush(display_);
}

}  // namespace vantle
