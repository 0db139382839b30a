#pragma once

#include <cstdint>

namespace vantle {

// Directions as the modules number them; the wandering balls also use the four diagonals.
struct Direction {
  static constexpr int16_t none = 0;
  static constexpr int16_t up = 1;
  static constexpr int16_t down = 2;
  static constexpr int16_t left = 3;
  static constexpr int16_t right = 4;
  static constexpr int16_t upLeft = 5;
  static constexpr int16_t downLeft = 6;
  static constexpr int16_t upRight = 7;
  static constexpr int16_t downRight = 8;
};

}  // namespace vantle
