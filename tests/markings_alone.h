#pragma once

#include <QFont>
#include <QPainter>
#include <QPalette>
#include <ranges>

#include "app/field_view/field_markings.h"
#include "field/layout.h"

namespace vantle {

// Every marking of the field back to front, one at a time: the field as the window and the
// heatmap must show it without sprites, once the painter's device holds the field's colour.
inline void paintMarkingsAlone(QPainter& painter, const QPalette& palette, const QFont& font) {
  // The layout lists front to back.
  for (const LayoutRow& row : fieldLayout() | std::views::reverse) {
    if (isMarking(row.kind)) {
      paintMarking(painter, layoutMarking(row, palette, font));
    }
  }
}

}  // namespace vantle
