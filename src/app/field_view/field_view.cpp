#include "app/field_view/field_view.h"

#include <QChildEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QtMath>
#include <algorithm>
#include <ranges>

#include "app/looks/twips.h"
#include "app/paint/shown_parts.h"
#include "app/paint/wayland_scene.h"
#include "app/paint/xcb_scene.h"

namespace vantle {

namespace {

// What one more rectangle of a repaint costs the game and the X server, in pixels repainted:
// about a microsecond against 2.7 ns a pixel, in a program repainting N rectangles of A pixels
// a tick under Xvfb. The game measures the same at 1500.
constexpr int kRepaintRectCost = 400;

// The size in device pixels of a size in the widget's pixels, covering every partial pixel.
QSize devicePixels(const QSize& size, qreal density) {
  return {qCeil(size.width() * density), qCeil(size.height() * density)};
}

// Whether two rectangles share a pixel; inline, as a paint asks it of every piece.
bool meet(const QRect& a, const QRect& b) {
  return !a.isEmpty() && !b.isEmpty() && a.left() <= b.right() && b.left() <= a.right() &&
         a.top() <= b.bottom() && b.top() <= a.bottom();
}

// Where a widget shows the same pixels over black as over white, whatever lies beneath it
// shows nowhere: the region, in the widget's own pixels, where it paints opaque.
QRegion opaquePart(QWidget& widget, qreal density) {
  const QSize size = devicePixels(widget.size(), density);
  QImage overBlack(size, QImage::Format_ARGB32_Premultiplied);
  QImage overWhite(size, QImage::Format_ARGB32_Premultiplied);
  for (QImage* image : {&overBlack, &overWhite}) {
    image->setDevicePixelRatio(density);
    image->fill(image == &overBlack ? Qt::black : Qt::white);
    widget.render(image, QPoint(), QRegion(), QWidget::DrawChildren);
  }
  // A widget's pixel is opaque when every device pixel it touches is.
  const auto sameAt = [&](int x, int y) {
    for (int dy = qFloor(y * density); dy < std::min(qCeil((y + 1) * density), size.height());
         ++dy) {
      for (int dx = qFloor(x * density); dx < std::min(qCeil((x + 1) * density), size.width());
           ++dx) {
        if (overBlack.pixel(dx, dy) != overWhite.pixel(dx, dy)) {
          return false;
        }
      }
    }
    return true;
  };
  QRegion opaque;
  for (int y = 0; y < widget.height(); ++y) {
    for (int x = 0; x < widget.width();) {
      int end = x;
      while (end < widget.width() && sameAt(end, y)) {
        ++end;
      }
      if (end > x) {
        opaque += QRect(x, y, end - x, 1);
      }
      x = end + 1;
    }
  }
  return opaque;
}

}  // namespace

FieldView::FieldView(Field& field, const PictureStore& pictures, QWidget* parent)
    : QWidget(parent),
      pictures_(pictures),
      fieldColour_(layoutColour(kFieldColour, palette())),
      cover_(kRepaintRectCost) {
  // Every paint covers its whole region itself, so Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  for (const LayoutRow& row : fieldLayout() | std::views::reverse) {
    Piece piece;
    if (row.kind == LayoutKind::sprite) {
      piece.sprite = &field.sprite(row.name);
      piece.drawn = drawnNow(*piece.sprite);
    } else if (isMarking(row.kind)) {
      piece.marking = layoutMarking(row, palette(), font());
    } else {
      continue;
    }
    pieces_.push_back(piece);
  }
  const auto backmostSprite =
      std::ranges::find_if(pieces_, [](const Piece& piece) { return piece.sprite != nullptr; });
  backPieces_ = size_t(backmostSprite - pieces_.begin());
  changes_.reserve(2 * pieces_.size());
}

FieldView::Ready& FieldView::ready(int id) {
  if (size_t(id) >= ready_.size()) {
    ready_.resize(size_t(id) + 1);
  }
  return ready_[size_t(id)];
}

QRect FieldView::painted(int id) {
  Ready& picture = ready(id);
  if (!picture.measured) {
    picture.painted = paintedPart(pictures_.pixmap(id).toImage());
    picture.measured = true;
  }
  return picture.painted;
}

const QImage& FieldView::image(int id) {
  QImage& image = ready(id).image;
  if (image.isNull()) {
    // Opaque pictures copy straight onto the window's pixels and premultiplied ones blend
    // straight onto them; scaled once to the screen's density rather than on every paint.
    image = pictures_.pixmap(id).toImage();
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                            : QImage::Format_RGB32);
    if (density_ != 1) {
      image = image.scaled(devicePixels(image.size(), density_), Qt::IgnoreAspectRatio,
                           Qt::FastTransformation);
      image.setDevicePixelRatio(density_);
    }
  }
  return image;
}

FieldView::Drawn FieldView::drawnNow(const Sprite& sprite) {
  if (!sprite.Visible || sprite.Picture.id == 0) {
    return {};
  }
  const QRect place(drawnAt(sprite), QSize(sprite.Picture.widthPx, sprite.Picture.heightPx));
  QRect reach = painted(sprite.Picture.id).translated(place.topLeft());
  // At a fractional density a picture drawn at a whole pixel of the widget lands between device
  // pixels, and its edge reaches into the device pixels of the widget's pixels around it.
  if (const qreal density = devicePixelRatioF(); density != qFloor(density) && !reach.isEmpty()) {
    reach.adjust(-1, -1, 1, 1);
  }
  return {place, reach, sprite.Picture.id};
}

void FieldView::refresh() {
  if (scene_ != nullptr && scene_->density() != devicePixelRatioF()) {
    // Moved to a screen of another density: the pieces' pictures are drawn again.
    scene_.reset();
    sceneTried_ = false;
    update();
  }
  if (!sceneTried_ && isVisible()) {
    startScene(false);
  }
  changes_.clear();
  for (size_t i = backPieces_; i < pieces_.size(); ++i) {
    Piece& piece = pieces_[i];
    if (piece.sprite == nullptr) {
      continue;
    }
    const Drawn now = drawnNow(*piece.sprite);
    if (now.place != piece.drawn.place || now.pictureId != piece.drawn.pictureId) {
      for (const QRect& painted : {piece.drawn.painted, now.painted}) {
        if (!painted.isEmpty()) {
          changes_.push_back(painted);
        }
      }
      piece.drawn = now;
      if (scene_ != nullptr) {
        scene_->show(i - backPieces_, shown(piece), now.place.topLeft());
      }
    }
  }
  if (scene_ != nullptr) {
    scene_->commit();
    return;
  }
  if (changes_.empty()) {
    return;
  }
  if (keptOutStale_) {
    measureKeptOut();
  }
  const std::span<const QRect> cover = cover_.of(changes_, keptOut_);
  if (cover.empty()) {
    return;
  }
  // Already in bands, so the region takes them as they are.
  QRegion region;
  region.setRects(cover.data(), int(cover.size()));
  // Painted now rather than on the event loop's next pass, which would cost one more pass a tick.
  repaint(region);
}

void FieldView::startScene(bool beforePaint) {
  const size_t count = pieces_.size() - backPieces_;
  if (!beforePaint) {
    sceneTried_ = true;
    scene_ = WaylandScene::over(*this, count);
  }
  if (scene_ == nullptr) {
    // The X scene lays the pieces on the field's colour and its tiles, as a paint does.
    prepare(devicePixelRatioF());
    scene_ = XcbScene::over(*this, count, fieldColour_, tiles_);
  }
  if (scene_ == nullptr) {
    return;
  }
  sceneTried_ = true;
  prepare(scene_->density());
  for (size_t i = backPieces_; i < pieces_.size(); ++i) {
    const Piece& piece = pieces_[i];
    scene_->show(
        i - backPieces_, shown(piece),
        piece.sprite != nullptr ? piece.drawn.place.topLeft() : piece.marking.reach.topLeft());
  }
  scene_->commit();
  // The window keeps only what the scene leaves to it.
  update();
}

void FieldView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Started before the window's first paint, the X scene leaves the part of the window's buffer
  // under it untouched: 4.9 MiB of memory a maximized window never uses.
  if (!sceneTried_) {
    startScene(true);
  }
}

void FieldView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A scene over the whole view follows it at once, not at the next change.
  if (scene_ != nullptr) {
    scene_->commit();
  }
}

const QImage& FieldView::shown(const Piece& piece) {
  static const QImage nothing;
  if (piece.sprite == nullptr) {
    return piece.image;
  }
  return piece.drawn.place.isEmpty() ? nothing : image(piece.drawn.pictureId);
}

void FieldView::measureKeptOut() {
  keptOut_.clear();
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isVisible()) {
      for (const QRect& part : opaquePart(*child, devicePixelRatioF())) {
        keptOut_.push_back(part.translated(child->pos()));
      }
    }
  }
  keptOutStale_ = false;
}

void FieldView::childEvent(QChildEvent* event) {
  if (event->child()->isWidgetType()) {
    if (event->added()) {
      event->child()->installEventFilter(this);
    }
    keptOutStale_ = true;
  }
  QWidget::childEvent(event);
}

bool FieldView::eventFilter(QObject* watched, QEvent* event) {
  // Whatever may change where a widget over the view is opaque, or where it lies.
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::EnabledChange:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::ScreenChangeInternal:
      keptOutStale_ = true;
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

QImage FieldView::drawnAlone(const QRect& place, QImage::Format format, const QColor& ground,
                             std::span<const Piece> pieces) const {
  QImage image(devicePixels(place.size(), density_), format);
  image.setDevicePixelRatio(density_);
  image.fill(ground);
  QPainter painter(&image);
  painter.translate(-place.topLeft());
  for (const Piece& piece : pieces) {
    paintMarking(painter, piece.marking);
  }
  painter.end();
  // An image painted on keeps its paint engine, with the stroker's buffers, for as long as it
  // lives: the copy kept holds the pixels alone (about 100 KiB less over the tiles).
  return image.copy();
}

void FieldView::prepare(qreal density) {
  if (density == density_) {
    return;
  }
  density_ = density;
  for (Ready& picture : ready_) {
    picture.image = QImage();
  }
  const std::span<const Piece> back(pieces_.data(), backPieces_);
  QRegion marked;
  for (const Piece& piece : back) {
    marked += piece.marking.reach;
  }
  tiles_.clear();
  bands_.clear();
  for (const QRect& place : marked) {
    // Opaque and in the screen's byte order, so a repaint copies it line by line.
    tiles_.push_back({place, drawnAlone(place, QImage::Format_RGB32, fieldColour_, back)});
    if (bands_.empty() || bands_.back().top != place.top()) {
      bands_.push_back({place.top(), place.bottom() + 1, tiles_.size() - 1, 0});
    }
    ++bands_.back().count;
  }
  const auto front = pieces_ | std::views::drop(backPieces_);
  for (auto piece = front.begin(); piece != front.end(); ++piece) {
    if (piece->sprite != nullptr) {
      continue;
    }
    piece->image = drawnAlone(piece->marking.reach, QImage::Format_ARGB32_Premultiplied,
                              Qt::transparent, std::span(&*piece, 1));
    // Markings drawn alike (the hoops) share one image.
    const auto same = std::ranges::find(front.begin(), piece, piece->image, &Piece::image);
    if (same != piece) {
      piece->image = same->image;
    }
  }
}

void FieldView::paintGround(QPainter& painter, const QRect& dirty) const {
  const auto fill = [&](int left, int top, int right, int bottom) {
    painter.fillRect(QRect(left, top, right - left, bottom - top), fieldColour_);
  };
  const int right = dirty.right() + 1;
  const int bottom = dirty.bottom() + 1;
  int y = dirty.top();
  auto band = std::ranges::partition_point(bands_, [&](const Band& b) { return b.bottom <= y; });
  for (; band != bands_.end() && band->top < bottom; ++band) {
    if (y < band->top) {
      fill(dirty.left(), y, right, band->top);
      y = band->top;
    }
    const int rowsEnd = std::min(band->bottom, bottom);
    const std::span<const GroundTile> tiles = std::span(tiles_).subspan(band->first, band->count);
    int x = dirty.left();
    auto tile = std::ranges::partition_point(
        tiles, [&](const GroundTile& t) { return t.place.left() + t.place.width() <= x; });
    for (; tile != tiles.end() && tile->place.left() < right; ++tile) {
      if (x < tile->place.left()) {
        fill(x, y, tile->place.left(), rowsEnd);
      }
      // Under the dirty rectangle's clip, only its part of the tile is copied.
      painter.drawImage(tile->place.topLeft(), tile->image);
      x = tile->place.left() + tile->place.width();
    }
    if (x < right) {
      fill(x, y, right, rowsEnd);
    }
    y = rowsEnd;
  }
  if (y < bottom) {
    fill(dirty.left(), y, right, bottom);
  }
}

void FieldView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Qt has nothing to paint on where it cannot draw in the window's colours (a screen of 8-bit
  // palette colours); its warning has said so.
  if (!painter.isActive()) {
    return;
  }
  // The density of what is painted on, without asking the window and its screen.
  prepare(painter.paintEngine()->paintDevice()->devicePixelRatio());
  QRegion region = event->region();
  if (scene_ != nullptr && scene_->showsGround()) {
    // Beneath the scene nothing shows: only where the widgets over the view may show through.
    region &= childWidgetsRegion(*this);
  }
  // One rectangle at a time: under a plain rectangular clip every copy takes Qt's fast path.
  // A paint of one rectangle is clipped to it already.
  const bool clipEach = region.rectCount() > 1;
  for (const QRect& dirty : region) {
    if (clipEach) {
      painter.setClipRect(dirty);
    }
    paintGround(painter, dirty);
    // The scene shows the rest.
    if (scene_ != nullptr) {
      continue;
    }
    for (const Piece& piece : pieces_ | std::views::drop(backPieces_)) {
      if (piece.sprite != nullptr) {
        if (meet(piece.drawn.painted, dirty)) {
          painter.drawImage(piece.drawn.place.topLeft(), image(piece.drawn.pictureId));
        }
      } else if (meet(piece.marking.reach, dirty)) {
        painter.drawImage(piece.marking.reach.topLeft(), piece.image);
      }
    }
  }
}

}  // namespace vantle
