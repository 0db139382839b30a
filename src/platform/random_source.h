#pragma once

#include <cstdint>

namespace vantle {

// The one random source of a match.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // Next value, uniform in [0, 1).
  virtual float next() = 0;
  // Mixes the time of day into the state without restarting the sequence.
  virtual void stir() = 0;
};

// Draws r and converts r * k + 1 to the nearest whole number, ties to even.
int16_t randomChoice(RandomSource& random, int k);

}  // namespace vantle
