#include "app/field_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <ranges>

#include "app/twips.h"

namespace vantle {

FieldView::FieldView(Field& field, const PictureStore& pictures, QWidget* parent)
    : QWidget(parent), pictures_(pictures), fieldColour_(colour(kFieldColour)) {
  // Every paint covers its whole region itself, so Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  for (const LayoutRow& row : fieldLayout() | std::views::reverse) {
    if (row.kind == LayoutKind::timer || row.kind == LayoutKind::textBox) {
      continue;
    }
    Piece piece;
    piece.kind = row.kind;
    piece.box = twipsRect(row.left, row.top, row.width, row.height);
    piece.fill = colour(row.fill);
    piece.border = colour(row.border);
    piece.borderPx = row.borderPx;
    if (row.kind == LayoutKind::label) {
      piece.text.setTextFormat(Qt::PlainText);
      piece.text.setText(QString::fromUtf8(row.text.data(), qsizetype(row.text.size())));
      piece.text.prepare({}, font());
      // A text wider than its label still gets repainted where it shows.
      piece.box = piece.box.united(QRect(piece.box.topLeft(), piece.text.size().toSize()));
    }
    if (row.kind == LayoutKind::sprite) {
      piece.sprite = field.sprite(row.name);
      piece.drawn = drawnNow(*piece.sprite);
    }
    pieces_.push_back(piece);
  }
}

QColor FieldView::colour(const Colour& colour) const {
  switch (colour.source) {
    case Colour::Source::none:
      return Qt::transparent;
    case Colour::Source::rgb:
      return QColor(colour.r, colour.g, colour.b);
    case Colour::Source::window:
      return palette().color(QPalette::Base);
    case Colour::Source::titleText:
      return palette().color(QPalette::HighlightedText);
  }
  return Qt::transparent;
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
  for (Piece& piece : pieces_) {
    if (piece.sprite == nullptr) {
      continue;
    }
    const Drawn now = drawnNow(*piece.sprite);
    if (now.place != piece.drawn.place || now.pictureId != piece.drawn.pictureId) {
      update(piece.drawn.place);
      update(now.place);
      piece.drawn = now;
    }
  }
}

void FieldView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect dirty = event->rect();
  painter.fillRect(dirty, fieldColour_);
  for (const Piece& piece : pieces_) {
    const QRect bounds = piece.sprite != nullptr ? piece.drawn.place : piece.box;
    if (bounds.intersects(dirty)) {
      paintPiece(painter, piece);
    }
  }
}

void FieldView::paintPiece(QPainter& painter, const Piece& piece) const {
  switch (piece.kind) {
    case LayoutKind::sprite:
      painter.drawPixmap(piece.drawn.place.topLeft(), pictures_.pixmap(piece.drawn.pictureId));
      break;
    case LayoutKind::label:
      painter.setPen(piece.fill);
      painter.drawStaticText(piece.box.topLeft(), piece.text);
      break;
    case LayoutKind::oval: {
      // The outline stays inside the box, as thick as the border says.
      const qreal inset = piece.borderPx / 2.0;
      painter.setPen(QPen(piece.border, piece.borderPx));
      painter.setBrush(Qt::NoBrush);
      painter.drawEllipse(QRectF(piece.box).adjusted(inset, inset, -inset, -inset));
      break;
    }
    case LayoutKind::rectangle:
      painter.setPen(QPen(piece.border, piece.borderPx));
      painter.setBrush(piece.fill);
      painter.drawRect(piece.box.adjusted(0, 0, -1, -1));
      break;
    case LayoutKind::circle: {
      const int diameter = std::min(piece.box.width(), piece.box.height());
      QRect circle(0, 0, diameter, diameter);
      circle.moveCenter(piece.box.center());
      painter.setPen(QPen(piece.border, piece.borderPx));
      painter.setBrush(piece.fill);
      painter.drawEllipse(circle.adjusted(0, 0, -1, -1));
      break;
    }
    case LayoutKind::timer:
    case LayoutKind::textBox:
      break;
  }
}

}  // namespace vantle
