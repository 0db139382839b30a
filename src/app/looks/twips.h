#pragma once

#include <QRect>

#include "field/sprite.h"

namespace vantle {

// Window layouts are measured in twips; the screen in pixels.
constexpr int pixels(int twips) {
  return twips / kTwipsPerPixel;
}
inline QRect twipsRect(int left, int top, int width, int height) {
  return {pixels(left), pixels(top), pixels(width), pixels(height)};
}

}  // namespace vantle
