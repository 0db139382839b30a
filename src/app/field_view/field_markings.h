#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QStaticText>

#include "field/layout.h"

namespace vantle {

// The field's shapes and labels, drawn one way for the window and for the simulator's heatmap.
// Qt Gui only, so a program without widgets draws the same field.

// A layout colour as painted: the window's own colours are the palette's.
QColor layoutColour(const Colour& colour, const QPalette& palette);

// A shape or label of the layout, ready to paint at a pixel for 15 twips.
struct Marking {
  LayoutKind kind = LayoutKind::label;
  QRect box;    // pixels
  QRect reach;  // where its drawing can show: an outline's outer half lies beyond the box
  QColor fill, border;
  int borderPx = 0;
  QStaticText text;
};

// Whether rows of a kind are drawn as markings; sprites, text boxes and timers are not.
bool isMarking(LayoutKind kind);
Marking layoutMarking(const LayoutRow& row, const QPalette& palette, const QFont& font);
// Hard-edged, as long as the painter's antialiasing stays off, as it is by default.
void paintMarking(QPainter& painter, const Marking& marking);

}  // namespace vantle
