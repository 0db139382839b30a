#pragma once

#include <cstdint>
#include <functional>

#include "platform/random_source.h"

namespace vantle {

// A seeded generator whose stir folds in the time of day, given in milliseconds since midnight.
class StirredRandom : public RandomSource {
 public:
  using Clock = std::function<uint32_t()>;

  StirredRandom(uint64_t seed, Clock timeOfDay);
  float next() override;
  void stir() override;

  // The wall clock's milliseconds since local midnight.
  static uint32_t wallTimeOfDay();

 private:
  uint64_t state_;
  Clock timeOfDay_;
};

}  // namespace vantle
