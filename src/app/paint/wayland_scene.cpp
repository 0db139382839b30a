#include "app/paint/wayland_scene.h"

#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformwindow.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "app/paint/meet.h"

namespace vantle {

namespace {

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

void withdrawn(void*, wl_registry*, uint32_t) {}

constexpr wl_registry_listener kRegistryListener{announced, withdrawn};

}  // namespace

std::unique_ptr<WaylandScene> WaylandScene::over(QWidget& widget, size_t pieces,
                                                 PaintBehind paintBehind) {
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
  // The compositor's scale of the window's buffer, and Qt's own scale factor over it: a widget's
  // pixel is that many of the surface's units.
  const qreal scale = window->handle()->devicePixelRatio();
  const qreal units = widget.devicePixelRatioF() / scale;
  const auto whole = [](qreal factor) { return factor >= 1 && factor == qreal(int(factor)); };
  if (display == nullptr || parent == nullptr || !whole(scale) || !whole(units)) {
    return nullptr;
  }
  std::unique_ptr<WaylandScene> scene(
      new WaylandScene(widget, display, parent, int(scale), int(units), std::move(paintBehind)));
  if (!scene->ready()) {
    return nullptr;
  }
  // Each new surface goes over those before it.
  for (size_t i = 0; i < pieces; ++i) {
    scene->pieces_.push_back(scene->makePiece());
  }
  scene->takeChildren();
  return scene;
}

WaylandScene::WaylandScene(QWidget& widget, wl_display* display, wl_surface* parent, int scale,
                           int units, PaintBehind paintBehind)
    : widget_(widget),
      paintBehind_(std::move(paintBehind)),
      display_(display),
      scale_(scale),
      units_(units),
      clip_(widget.rect()) {
  // A queue of our own, so Qt's dispatching never meets these objects' events.
  queue_ = wl_display_create_queue(display_);
  auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), queue_);
  wl_registry* registry = wl_display_get_registry(wrapped);
  wl_proxy_wrapper_destroy(wrapped);
  Globals globals;
  wl_registry_add_listener(registry, &kRegistryListener, &globals);
  wl_display_roundtrip_queue(display_, queue_);
  wl_registry_destroy(registry);
  compositor_ = globals.compositor;
  subcompositor_ = globals.subcompositor;
  shm_ = globals.shm;
  if (!ready()) {
    return;
  }
  surface_ = makeSurface(parent, subsurface_);
  // Its commits show at once, not with the window's next one; the pieces' wait for its.
  wl_subsurface_set_desync(subsurface_);
  // A surface shows, and so do its own, once it has a buffer: one clear pixel of the surface's,
  // as a buffer's size is a whole number of the buffer scale (at 1 pixel under scale 2 the
  // surface has no size, and sway repaints nothing where its pieces have moved from).
  QImage clear(scale_, scale_, QImage::Format_ARGB32_Premultiplied);
  clear.fill(Qt::transparent);
  clear.setDevicePixelRatio(scale_);
  clear_ = makeBuffer(clear);
  wl_surface_attach(surface_, clear_, 0, 0);
}

WaylandScene::~WaylandScene() {
  for (const PieceSurface& piece : pieces_) {
    destroy(piece);
  }
  for (const Child& child : children_) {
    destroy(child.surface);
    // The window paints it again.
    if (child.widget != nullptr) {
      child.widget->setUpdatesEnabled(true);
    }
  }
  for (wl_buffer* buffer : retired_) {
    wl_buffer_destroy(buffer);
  }
  for (const auto& [key, buffer] : buffers_) {
    wl_buffer_destroy(buffer);
  }
  if (surface_ != nullptr) {
    wl_subsurface_destroy(subsurface_);
    wl_surface_destroy(surface_);
    wl_buffer_destroy(clear_);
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
  wl_display_flush(display_);
  wl_event_queue_destroy(queue_);
}

bool WaylandScene::ready() const {
  return compositor_ != nullptr && subcompositor_ != nullptr && shm_ != nullptr;
}

wl_surface* WaylandScene::makeSurface(wl_surface* parent, wl_subsurface*& subsurface) const {
  wl_surface* surface = wl_compositor_create_surface(compositor_);
  subsurface = wl_subcompositor_get_subsurface(subcompositor_, surface, parent);
  wl_surface_set_buffer_scale(surface, scale_);
  // The pointer goes through to the window, whose widgets take it.
  wl_region* none = wl_compositor_create_region(compositor_);
  wl_surface_set_input_region(surface, none);
  wl_region_destroy(none);
  return surface;
}

WaylandScene::PieceSurface WaylandScene::makePiece() const {
  PieceSurface piece;
  piece.surface = makeSurface(surface_, piece.subsurface);
  return piece;
}

void WaylandScene::destroy(const PieceSurface& piece) const {
  wl_subsurface_destroy(piece.subsurface);
  wl_surface_destroy(piece.surface);
  if (piece.ownsShown) {
    wl_buffer_destroy(piece.shown);
  }
}

wl_buffer* WaylandScene::makeBuffer(const QImage& image) const {
  const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int stride = pixels.width() * 4;
  const qsizetype bytes = qsizetype(stride) * pixels.height();
  const int fd = memfd_create("vantle-piece", MFD_CLOEXEC);
  if (fd < 0) {
    return nullptr;
  }
  void* bits = ftruncate(fd, bytes) == 0
                   ? mmap(nullptr, size_t(bytes), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                   : MAP_FAILED;
  if (bits == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  // Written once and never again, so the compositor may hold it on any number of surfaces; its
  // own mapping keeps the pixels.
  for (int y = 0; y < pixels.height(); ++y) {
    std::memcpy(static_cast<uchar*>(bits) + qsizetype(y) * stride, pixels.constScanLine(y),
                size_t(stride));
  }
  munmap(bits, size_t(bytes));
  wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, int32_t(bytes));
  close(fd);
  // ARGB8888 is premultiplied, in the machine's byte order: Qt's ARGB32_Premultiplied.
  wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, pixels.width(), pixels.height(), stride,
                                                WL_SHM_FORMAT_ARGB8888);
  wl_shm_pool_destroy(pool);
  return buffer;
}

wl_buffer* WaylandScene::bufferOf(const QImage& image) {
  auto [at, made] = buffers_.try_emplace(image.cacheKey(), nullptr);
  if (made) {
    at->second = makeBuffer(image);
  }
  return at->second;
}

void WaylandScene::showBuffer(PieceSurface& piece, wl_buffer* buffer, const QPoint& place) {
  if (buffer != nullptr && place != piece.at) {
    piece.at = place;
    wl_subsurface_set_position(piece.subsurface, place.x() * units_, place.y() * units_);
  }
  // A move alone sends no buffer: the compositor repaints all of a surface that takes one.
  if (buffer != piece.shown) {
    piece.shown = buffer;
    wl_surface_attach(piece.surface, buffer, 0, 0);
    wl_surface_damage_buffer(piece.surface, 0, 0, INT32_MAX, INT32_MAX);
    wl_surface_commit(piece.surface);
    piece.damaged = true;
    piece.committedNow = true;
  }
}

// Sway 1.7 adds the damage of a surface's last commit again at each commit of its parent: a
// piece that keeps its picture's would have the compositor repaint it every tick, and with some
// twenty of them, all of the field.
void WaylandScene::forgetDamage() {
  const auto forget = [](PieceSurface& piece) {
    if (piece.damaged && !piece.committedNow) {
      wl_surface_commit(piece.surface);
      piece.damaged = false;
    }
    piece.committedNow = false;
  };
  std::ranges::for_each(pieces_, forget);
  for (Child& child : children_) {
    forget(child.surface);
  }
}

void WaylandScene::showClipped(PieceSurface& piece, const QImage& image, const QPoint& place,
                               bool cached) {
  piece.image = image;
  piece.place = place;
  const qreal density = image.devicePixelRatio();
  const QRect whole(place, image.size() / density);
  const QRect seen = whole & clip_;
  wl_buffer* buffer = nullptr;
  QPoint at = place;
  bool owned = false;
  if (image.isNull() || seen.isEmpty()) {
    buffer = nullptr;
  } else if (seen == whole && cached) {
    buffer = bufferOf(image);
  } else {
    QImage part =
        seen == whole
            ? image
            : image.copy(QRect((seen.topLeft() - place) * density, seen.size() * density));
    part.setDevicePixelRatio(density);
    buffer = makeBuffer(part);
    at = seen.topLeft();
    owned = true;
  }
  if (piece.ownsShown && piece.shown != buffer) {
    // Kept until the commit that shows what replaces it.
    retired_.push_back(piece.shown);
  }
  piece.ownsShown = owned;
  showBuffer(piece, buffer, at);
}

void WaylandScene::show(size_t index, const QImage& image, const QPoint& place, const QRect&) {
  showClipped(pieces_.at(index), image, place, true);
}

void WaylandScene::takeChildren() {
  childChanged_.setSingleShot(true);
  childChanged_.setInterval(0);
  QObject::connect(&childChanged_, &QTimer::timeout, this, [this] { commit({}); });
  for (QWidget* child : widget_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    child->setUpdatesEnabled(false);
    // Whatever it and what it holds are sent (a key, a click, the caret's timer, a focus, a
    // move) may change how it looks.
    child->installEventFilter(this);
    for (QObject* part : child->findChildren<QObject*>()) {
      part->installEventFilter(this);
    }
    Child& shown = children_.emplace_back();
    shown.widget = child;
    shown.surface = makePiece();
  }
  // A text written into a box sends the box no event while it does not repaint.
  for (size_t i = 0; i < children_.size(); ++i) {
    if (auto* box = qobject_cast<QLineEdit*>(children_[i].widget.data())) {
      QObject::connect(box, &QLineEdit::textChanged, this,
                       [this, i] { childChanged(children_[i]); });
    }
  }
  drawChildren();
}

void WaylandScene::childChanged(Child& child) {
  child.stale = true;
  // Drawn once the event is handled, when it shows what the event did.
  childChanged_.start();
}

bool WaylandScene::eventFilter(QObject* watched, QEvent* event) {
  if (drawingChildren_) {
    return false;
  }
  for (const QObject* part = watched; part != nullptr; part = part->parent()) {
    const auto child = std::ranges::find(children_, part, &Child::widget);
    if (child != children_.end()) {
      childChanged(*child);
      break;
    }
  }
  return QObject::eventFilter(watched, event);
}

void WaylandScene::drawChildren() {
  drawingChildren_ = true;
  for (Child& child : children_) {
    if (!child.stale || child.widget == nullptr) {
      continue;
    }
    child.stale = false;
    QImage picture;
    if (child.widget->isVisible()) {
      const QRect place = child.widget->geometry();
      const int density = scale_ * units_;
      picture = QImage(place.size() * density, QImage::Format_ARGB32_Premultiplied);
      picture.setDevicePixelRatio(density);
      QPainter painter(&picture);
      // Over what lies behind it in the widget.
      painter.translate(-place.topLeft());
      painter.setClipRect(place);
      paintBehind_(painter, place);
      painter.setClipping(false);
      painter.resetTransform();
      child.widget->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    // Most events (the pointer passing, a key the box ignores) change nothing that shows.
    if (picture == child.picture) {
      continue;
    }
    child.picture = picture;
    showClipped(child.surface, picture, child.widget->pos(), false);
  }
  drawingChildren_ = false;
}

void WaylandScene::commit(std::span<const QRect> cover) {
  if (widget_.rect() != clip_) {
    // What the widget no longer covers shows nothing of the scene; what it uncovers, its part.
    clip_ = widget_.rect();
    for (PieceSurface& piece : pieces_) {
      showClipped(piece, piece.image, piece.place, true);
    }
    for (Child& child : children_) {
      child.stale = true;
      child.picture = QImage();
    }
  }
  // A box's picture holds what lies behind it.
  for (Child& child : children_) {
    if (child.widget != nullptr && child.widget->isVisible() &&
        std::ranges::any_of(
            cover, [&](const QRect& part) { return meet(part, child.widget->geometry()); })) {
      child.stale = true;
    }
  }
  drawChildren();
  const QMargins frame = widget_.window()->windowHandle()->frameMargins();
  const QPoint at = widget_.mapTo(widget_.window(), QPoint()) + QPoint(frame.left(), frame.top());
  if (at != placed_) {
    placed_ = at;
    wl_subsurface_set_position(subsurface_, at.x() * units_, at.y() * units_);
    // The place takes effect with the window's next commit.
    widget_.window()->update(QRect(0, 0, 1, 1));
  }
  forgetDamage();
  wl_surface_commit(surface_);
  wl_display_flush(display_);
  // Nothing here listens to the compositor's answers (buffer releases, outputs entered), but
  // they wait in the queue until dispatched.
  wl_display_dispatch_queue_pending(display_, queue_);
  for (wl_buffer* buffer : retired_) {
    wl_buffer_destroy(buffer);
  }
  retired_.clear();
}

}  // namespace vantle
