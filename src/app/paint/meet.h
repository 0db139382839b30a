#pragma once

#include <QRect>

namespace vantle {

// Whether two rectangles share a pixel; inline, as a paint asks it of every piece and the cover
// of every place kept out.
inline bool meet(const QRect& a, const QRect& b) {
  return !a.isEmpty() && !b.isEmpty() && a.left() <= b.right() && b.left() <= a.right() &&
         a.top() <= b.bottom() && b.top() <= a.bottom();
}

}  // namespace vantle
