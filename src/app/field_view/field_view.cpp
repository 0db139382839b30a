#include "app/field_view/field_view.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QRegion>
#include <QtMath>
#include <algorithm>
#include <ranges>

#include "app/looks/twips.h"
#include "app/paint/meet.h"
#include "app/paint/shown_parts.h"
#include "app/paint/wayland_scene.h"
#include "app/paint/xcb_scene.h"

namespace vantle {

FieldView::FieldView(Field& field, const PictureStore& pictures, QWidget* parent)
    : QWidget(parent),
      pictures_(pictures),
      fieldColour_(layoutColour(kFieldColour, palette())),
      keptOut_(new OpaqueChildren(*this)) {
  // Every paint covers its whole region itself, so Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  for (const LayoutRow& row : fieldLayout() | std::views::reverse) {
    Piece piece;
    if (row.kind == LayoutKind::sprite) {
      piece.sprite = &field.sprite(row.name);
      piece.drawn = drawnNow(*piece.sprite, devicePixelRatioF());
    } else if (isMarking(row.kind)) {
      piece.marking = layoutMarking(row, palette(), font());
      piece.drawn = {piece.marking.reach, piece.marking.reach};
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

FieldView::Drawn FieldView::drawnNow(const Sprite& sprite, qreal density) {
  if (!sprite.Visible || sprite.Picture.id == 0) {
    return {};
  }
  const QRect place(drawnAt(sprite), QSize(sprite.Picture.widthPx, sprite.Picture.heightPx));
  QRect reach = pictures_.painted(sprite.Picture.id).translated(place.topLeft());
  // At a fractional density a picture drawn at a whole pixel of the widget lands between device
  // pixels, and its edge reaches into the device pixels of the widget's pixels around it.
  if (density != qFloor(density) && !reach.isEmpty()) {
    reach.adjust(-1, -1, 1, 1);
  }
  return {place, reach, sprite.Picture.id};
}

void FieldView::refresh() {
  const qreal density = devicePixelRatioF();
  if (scene_ != nullptr && scene_->density() != density) {
    // Moved to a screen of another density: the pieces' pictures are drawn again.
    scene_.reset();
    sceneTried_ = false;
    update();
  }
  if (!sceneTried_ && isVisible()) {
    startScene();
  }
  changes_.clear();
  for (size_t i = backPieces_; i < pieces_.size(); ++i) {
    Piece& piece = pieces_[i];
    if (piece.sprite == nullptr) {
      continue;
    }
    const Drawn now = drawnNow(*piece.sprite, density);
    if (now.place != piece.drawn.place || now.pictureId != piece.drawn.pictureId) {
      for (const QRect& painted : {piece.drawn.painted, now.painted}) {
        if (!painted.isEmpty()) {
          changes_.push_back(painted);
        }
      }
      piece.drawn = now;
      if (scene_ != nullptr) {
        showPiece(i);
      }
    }
  }
  // Natively on Wayland the cover only tells the scene which text boxes to draw again, over what
  // changed behind them: most ticks change nothing there.
  const std::span<const QRect> boxes = keptOut_->places();
  const auto meetsABox = [&](std::span<const QRect> parts) {
    return std::ranges::any_of(parts, [&](const QRect& part) {
      return std::ranges::any_of(boxes, [&](const QRect& place) { return meet(part, place); });
    });
  };
  const bool nearABox = meetsABox(changes_);
  const bool covered = scene_ == nullptr || scene_->showsGround() || nearABox;
  // What the boxes keep out lies within them: changes that meet none leave it nothing to cut.
  const std::span<const QRect> cover =
      changes_.empty() || !covered
          ? std::span<const QRect>()
          : cover_.of(changes_, nearABox ? keptOut_->parts() : std::span<const QRect>());
  // Already in bands, so the region takes them as they are.
  QRegion region;
  region.setRects(cover.data(), int(cover.size()));
  if (scene_ != nullptr) {
    scene_->commit(cover);
    if (!scene_->showsGround()) {
      return;
    }
    // Where the widgets over the view lie, the window shows through the scene's.
    if (!meetsABox(cover)) {
      return;
    }
    region &= childWidgetsRegion(*this);
  }
  if (!region.isEmpty()) {
    // Painted now rather than on the event loop's next pass, which would cost one more pass a
    // tick.
    repaint(region);
  }
}

void FieldView::startXcbScene() {
  // The X scene lays the pieces on the ground, as a paint does.
  prepare(devicePixelRatioF());
  scene_ = XcbScene::over(*this, pieces_.size() - backPieces_, ground_);
  if (scene_ != nullptr) {
    handOver();
  }
}

void FieldView::startScene() {
  sceneTried_ = true;
  scene_ = WaylandScene::over(
      *this, pieces_.size() - backPieces_,
      [this](QPainter& painter, const QRect& part) { paintPart(painter, part, true); });
  if (scene_ != nullptr) {
    handOver();
  } else {
    startXcbScene();
  }
}

void FieldView::handOver() {
  sceneTried_ = true;
  prepare(scene_->density());
  for (size_t i = backPieces_; i < pieces_.size(); ++i) {
    showPiece(i);
  }
  const QRect whole = rect();
  scene_->commit(std::span(&whole, 1));
  // The window keeps only what the scene leaves to it.
  update();
}

void FieldView::showPiece(size_t index) {
  static const QImage nothing;
  const Piece& piece = pieces_[index];
  const QImage& image = piece.sprite == nullptr       ? piece.image
                        : piece.drawn.place.isEmpty() ? nothing
                                                      : pictures_.image(piece.drawn.pictureId);
  scene_->show(index - backPieces_, image, piece.drawn.place.topLeft(), piece.drawn.painted);
}

void FieldView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Started before the window's first paint, the X scene leaves the part of the window's buffer
  // under it untouched: 4.9 MiB of memory a maximized window never uses.
  if (!sceneTried_) {
    startXcbScene();
  }
}

void FieldView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A scene over the whole view follows it at once, not at the next change.
  if (scene_ != nullptr) {
    scene_->commit({});
  }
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
  pictures_.setDensity(density);
  const std::span<const Piece> back(pieces_.data(), backPieces_);
  QRegion marked;
  for (const Piece& piece : back) {
    marked += piece.marking.reach;
  }
  std::vector<GroundTile> tiles;
  for (const QRect& place : marked) {
    // Opaque and in the screen's byte order, so a repaint copies it line by line.
    tiles.push_back({place, drawnAlone(place, QImage::Format_RGB32, fieldColour_, back)});
  }
  ground_ = Ground(fieldColour_, std::move(tiles));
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

void FieldView::paintPart(QPainter& painter, const QRect& dirty, bool withPieces) {
  ground_.lay(
      dirty, [&](const QRect& part) { painter.fillRect(part, ground_.colour()); },
      [&](size_t tile, const QRect&) {
        // Under the dirty rectangle's clip, only its part of the tile is copied.
        const GroundTile& under = ground_.tiles()[tile];
        painter.drawImage(under.place.topLeft(), under.image);
      });
  if (!withPieces) {
    return;
  }
  for (const Piece& piece : pieces_ | std::views::drop(backPieces_)) {
    if (!meet(piece.drawn.painted, dirty)) {
      continue;
    }
    painter.drawImage(piece.drawn.place.topLeft(), piece.sprite != nullptr
                                                       ? pictures_.image(piece.drawn.pictureId)
                                                       : piece.image);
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
  // On X the scene shows everything but where the widgets over the view lie; natively on Wayland
  // it shows the pieces over the window's ground.
  const bool withPieces = scene_ == nullptr || scene_->showsGround();
  if (scene_ != nullptr && scene_->showsGround()) {
    region &= childWidgetsRegion(*this);
  }
  // One rectangle at a time: under a plain rectangular clip every copy takes Qt's fast path.
  // A paint of one rectangle is clipped to it already.
  const bool clipEach = region.rectCount() > 1;
  for (const QRect& dirty : region) {
    if (clipEach) {
      painter.setClipRect(dirty);
    }
    paintPart(painter, dirty, withPieces);
  }
}

}  // namespace vantle
