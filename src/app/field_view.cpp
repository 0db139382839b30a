#include "app/field_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QtMath>
#include <algorithm>
#include <ranges>

namespace vantle {

namespace {

// The size in device pixels of a size in the widget's pixels, covering every partial pixel.
QSize devicePixels(const QSize& size, qreal density) {
  return {qCeil(size.width() * density), qCeil(size.height() * density)};
}

qint64 area(const QRect& rect) {
  return qint64(rect.width()) * rect.height();
}

// Two repaints become one where their bounding rectangle is no larger than the two apart: it
// paints no more pixels, and each rectangle less saves a pass over the pieces and a copy to the
// screen.
void mergeOverlapping(std::vector<QRect>& rects) {
  for (size_t i = 0; i < rects.size(); ++i) {
    for (size_t j = i + 1; j < rects.size(); ++j) {
      const QRect both = rects[i].united(rects[j]);
      if (area(both) <= area(rects[i]) + area(rects[j])) {
        rects[i] = both;
        rects[j] = rects.back();
        rects.pop_back();
        j = i;  // the grown rectangle may now take in one it passed over
      }
    }
  }
}

}  // namespace

FieldView::FieldView(Field& field, const PictureStore& pictures, QWidget* parent)
    : QWidget(parent), pictures_(pictures), fieldColour_(layoutColour(kFieldColour, palette())) {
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

FieldView::Drawn FieldView::drawnNow(const Sprite& sprite) {
  if (!sprite.Visible || sprite.Picture.id == 0) {
    return {};
  }
  return {QRect(qRound(sprite.Left / kTwipsPerPixel), qRound(sprite.Top / kTwipsPerPixel),
                sprite.Picture.widthPx, sprite.Picture.heightPx),
          sprite.Picture.id};
}

void FieldView::refresh() {
  if (scene_ != nullptr && scene_->density() != devicePixelRatioF()) {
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
    const Drawn now = drawnNow(*piece.sprite);
    if (now.place != piece.drawn.place || now.pictureId != piece.drawn.pictureId) {
      for (const QRect& place : {piece.drawn.place, now.place}) {
        if (!place.isEmpty()) {
          changes_.push_back(place);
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
  mergeOverlapping(changes_);
  if (changes_.empty()) {
    return;
  }
  // Painted now rather than on the event loop's next pass, which would cost one more pass a tick.
  QRegion region;
  for (const QRect& change : changes_) {
    region += change;
  }
  repaint(region);
}

void FieldView::startScene() {
  sceneTried_ = true;
  scene_ = WaylandScene::over(*this, pieces_.size() - backPieces_);
  if (scene_ == nullptr) {
    return;
  }
  prepare();
  for (size_t i = backPieces_; i < pieces_.size(); ++i) {
    const Piece& piece = pieces_[i];
    scene_->show(
        i - backPieces_, shown(piece),
        piece.sprite != nullptr ? piece.drawn.place.topLeft() : piece.marking.reach.topLeft());
  }
  scene_->commit();
  // The window keeps only what lies behind every sprite.
  update();
}

const QImage& FieldView::shown(const Piece& piece) {
  static const QImage nothing;
  if (piece.sprite == nullptr) {
    return piece.image;
  }
  return piece.drawn.place.isEmpty() ? nothing : picture(piece.drawn.pictureId);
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
  return image;
}

void FieldView::prepare() {
  const qreal density = devicePixelRatioF();
  if (density == density_) {
    return;
  }
  density_ = density;
  ready_.clear();
  const std::span<const Piece> back(pieces_.data(), backPieces_);
  QRegion marked;
  for (const Piece& piece : back) {
    marked += piece.marking.reach;
  }
  tiles_.clear();
  for (const QRect& place : marked) {
    // Opaque and in the screen's byte order, so a repaint copies it line by line.
    tiles_.push_back({place, drawnAlone(place, QImage::Format_RGB32, fieldColour_, back)});
  }
  for (Piece& piece : pieces_ | std::views::drop(backPieces_)) {
    if (piece.sprite == nullptr) {
      piece.image = drawnAlone(piece.marking.reach, QImage::Format_ARGB32_Premultiplied,
                               Qt::transparent, std::span(&piece, 1));
    }
  }
}

const QImage& FieldView::picture(int id) {
  if (size_t(id) >= ready_.size()) {
    ready_.resize(size_t(id) + 1);
  }
  QImage& image = ready_[size_t(id)];
  if (image.isNull()) {
    // Premultiplied pixels blend straight onto the window's; scaled once to the screen's density
    // rather than on every paint.
    image = pictures_.pixmap(id).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (density_ != 1) {
      image = image.scaled(devicePixels(image.size(), density_), Qt::IgnoreAspectRatio,
                           Qt::FastTransformation);
      image.setDevicePixelRatio(density_);
    }
  }
  return image;
}

void FieldView::paintEvent(QPaintEvent* event) {
  prepare();
  QPainter painter(this);
  // One rectangle at a time: under a plain rectangular clip every copy takes Qt's fast path.
  for (const QRect& dirty : event->region()) {
    painter.setClipRect(dirty);
    painter.fillRect(dirty, fieldColour_);
    for (const Tile& tile : tiles_) {
      if (tile.place.intersects(dirty)) {
        painter.drawImage(tile.place.topLeft(), tile.image);
      }
    }
    // The scene shows the rest.
    if (scene_ != nullptr) {
      continue;
    }
    for (const Piece& piece : pieces_ | std::views::drop(backPieces_)) {
      if (piece.sprite != nullptr) {
        if (piece.drawn.place.intersects(dirty)) {
          painter.drawImage(piece.drawn.place.topLeft(), picture(piece.drawn.pictureId));
        }
      } else if (piece.marking.reach.intersects(dirty)) {
        painter.drawImage(piece.marking.reach.topLeft(), piece.image);
      }
    }
  }
}

}  // namespace vantle
