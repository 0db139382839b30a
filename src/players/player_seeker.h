#pragma once

#include <cstdint>

#include "field/bounds.h"
#include "field/field.h"

namespace vantle {

// The user's seeker: steered by the arrow keys, it sees the glisp when near and catches it.
class PlayerSeeker {
 public:
  static constexpr float kKeyStep = 70;
  static constexpr Box kBox{{0, 8760}, {0, 13560}};
  static constexpr Window kVisibility{-2500, 1240, -1500, 1380};
  static constexpr Window kCatch{-400, 100, -400, 100};

  explicit PlayerSeeker(Field& field) : field_(field) {}

  void steer(int16_t direction, const Picture& picture);
  void clamp() { kBox.hold(field_.player); }
  void tick();
  void checkCatch();

 private:
  // Seeker minus glisp, on whole-number places.
  bool glispIn(const Window& window) const;

  Field& field_;
};

}  // namespace vantle
