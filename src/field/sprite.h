#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/picture.h"

namespace vantle {

// A picture-bearing object of the field; places are float twips of its top-left corner.
struct Sprite {
  float Left = 0;
  float Top = 0;
  int Width = 0;  // twips
  int Height = 0;
  bool Visible = true;
  vantle::Picture Picture;

  // A sprite draws its picture unstretched and takes its size.
  void show(const vantle::Picture& picture);
};

inline constexpr int kTwipsPerPixel = 15;

// Moves by distance along a direction (1 to 8), Top first for the diagonals.
inline void step(Sprite& sprite, int16_t direction, float distance) {
  // Indexed by direction: none, up, down, left, right, up-left, down-left, up-right, down-right.
  constexpr int8_t kTop[] = {0, -1, 1, 0, 0, -1, 1, -1, 1};
  constexpr int8_t kLeft[] = {0, 0, 0, -1, 1, -1, -1, 1, 1};
  if (direction < 0 || direction > 8) {
    throw std::out_of_range("no direction " + std::to_string(direction));
  }
  if (kTop[direction] != 0) {
    sprite.Top = sprite.Top + float(kTop[direction]) * distance;
  }
  if (kLeft[direction] != 0) {
    sprite.Left = sprite.Left + float(kLeft[direction]) * distance;
  }
}

}  // namespace vantle
