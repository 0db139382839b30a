#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>

namespace vantle {

// Names a label and gives it its colour and font; labels stay transparent over their window and
// lay their text out from the top-left corner of their box.
void styleLabel(QLabel& label, const char* name, const QColor& colour, const QFont& font);

// Whether a label keeps the box of its window's layout or takes the size of its text there.
enum class LabelBox { layout, fitsText };

// A label of a window at its box of the layout; windows make theirs back to front, so the later
// ones lie on top where they overlap.
template <typename Label = QLabel>
Label* addLabel(QWidget& window, const char* name, const QString& text, const QRect& box,
                LabelBox size, const QColor& colour, const QFont& font) {
  auto* label = new Label(text, &window);
  styleLabel(*label, name, colour, font);
  label->setGeometry(box);
  if (size == LabelBox::fitsText) {
    label->adjustSize();
  }
  return label;
}

}  // namespace vantle
