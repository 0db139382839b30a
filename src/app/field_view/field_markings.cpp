#include "app/field_view/field_markings.h"

#include <QPen>
#include <algorithm>

#include "app/looks/twips.h"

namespace vantle {

QColor layoutColour(const Colour& colour, const QPalette& palette) {
  switch (colour.source) {
    case Colour::Source::none:
      return Qt::transparent;
    case Colour::Source::rgb:
      return QColor(colour.r, colour.g, colour.b);
    case Colour::Source::window:
      return palette.color(QPalette::Base);
    case Colour::Source::titleText:
      return palette.color(QPalette::HighlightedText);
  }
  return Qt::transparent;
}

bool isMarking(LayoutKind kind) {
  switch (kind) {
    case LayoutKind::label:
    case LayoutKind::oval:
    case LayoutKind::rectangle:
    case LayoutKind::circle:
      return true;
    case LayoutKind::sprite:
    case LayoutKind::timer:
    case LayoutKind::textBox:
      break;
  }
  return false;
}

Marking layoutMarking(const LayoutRow& row, const QPalette& palette, const QFont& font) {
  Marking marking;
  marking.kind = row.kind;
  marking.box = twipsRect(row.left, row.top, row.width, row.height);
  marking.fill = layoutColour(row.fill, palette);
  marking.border = layoutColour(row.border, palette);
  marking.borderPx = row.borderPx;
  if (row.kind == LayoutKind::label) {
    marking.text.setTextFormat(Qt::PlainText);
    marking.text.setText(QString::fromUtf8(row.text.data(), qsizetype(row.text.size())));
    marking.text.prepare({}, font);
    // A text wider than its label still shows, and gets repainted, where it reaches.
    marking.box = marking.box.united(QRect(marking.box.topLeft(), marking.text.size().toSize()));
  }
  const int outside = (marking.borderPx + 1) / 2;
  marking.reach = marking.box.adjusted(-outside, -outside, outside, outside);
  return marking;
}

void paintMarking(QPainter& painter, const Marking& marking) {
  switch (marking.kind) {
    case LayoutKind::label:
      painter.setPen(marking.fill);
      painter.drawStaticText(marking.box.topLeft(), marking.text);
      break;
    case LayoutKind::oval: {
      // The outline stays inside the box, as thick as the border says.
      const qreal inset = marking.borderPx / 2.0;
      painter.setPen(QPen(marking.border, marking.borderPx));
      painter.setBrush(Qt::NoBrush);
      painter.drawEllipse(QRectF(marking.box).adjusted(inset, inset, -inset, -inset));
      break;
    }
    case LayoutKind::rectangle:
      painter.setPen(QPen(marking.border, marking.borderPx));
      painter.setBrush(marking.fill);
      painter.drawRect(marking.box.adjusted(0, 0, -1, -1));
      break;
    case LayoutKind::circle: {
      // A circle takes the shorter side of its box, centred in it.
      const int diameter = std::min(marking.box.width(), marking.box.height());
      QRect circle(0, 0, diameter, diameter);
      circle.moveCenter(marking.box.center());
      painter.setPen(QPen(marking.border, marking.borderPx));
      painter.setBrush(marking.fill);
      painter.drawEllipse(circle.adjusted(0, 0, -1, -1));
      break;
    }
    case LayoutKind::sprite:
    case LayoutKind::timer:
    case LayoutKind::textBox:
      break;
  }
}

}  // namespace vantle
