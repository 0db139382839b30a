#pragma once

#include <QPoint>
#include <QRect>

#include "field/sprite.h"

namespace vantle {

// Window layouts are measured in twips; the screen in pixels.
constexpr int pixels(int twips) {
  return twips / kTwipsPerPixel;
}
inline QPoint twipsPoint(int left, int top) {
  return {pixels(left), pixels(top)};
}
inline QRect twipsRect(int left, int top, int width, int height) {
  return {pixels(left), pixels(top), pixels(width), pixels(height)};
}

}  // namespace vantle
