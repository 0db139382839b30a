#pragma once

#include <QRect>

#include "field/sprite.h"

namespace vantle {

// Window layouts are measured in twips; the screen in pixels. A box of the layout covers the
// whole pixels its twips reach.
constexpr int pixels(int twips) {
  return twips / kTwipsPerPixel;
}
inline QRect twipsRect(int left, int top, int width, int height) {
  return {pixels(left), pixels(top), pixels(width), pixels(height)};
}

// A figure, whose place moves by fractions of a twip, is drawn at the pixel nearest to it: by
// the field window, and by every picture of the field the simulator makes.
inline QPoint drawnAt(const Sprite& sprite) {
  return {qRound(sprite.Left / kTwipsPerPixel), qRound(sprite.Top / kTwipsPerPixel)};
}

}  // namespace vantle
