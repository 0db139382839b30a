#pragma once

#include <cstdint>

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
void step(Sprite& sprite, int16_t direction, float distance);

}  // namespace vantle
