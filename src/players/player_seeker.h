#pragma once

#include <cstdint>

#include "field/bounds.h"
#include "field/field.h"
#include "players/shared_rules.h"

namespace vantle {

// The user's seeker: steered by the arrow keys, it sees the glisp when near and catches it.
class PlayerSeeker {
 public:
  static constexpr float kKeyStep = 70;
  static constexpr Box kBox = kRunnersBox;
  // Seeker minus glisp.
  static constexpr Window kVisibility{
      .fromTop = -2500, .toTop = 1240, .fromLeft = -1500, .toLeft = 1380};
  static constexpr Window kCatch{.fromTop = -400, .toTop = 100, .fromLeft = -400, .toLeft = 100};

  explicit PlayerSeeker(Field& field) : field_(field) {}

  void steer(int16_t direction, const Picture& picture);
  void clamp() { kBox.hold(field_.player); }
  void tick();
  void checkCatch();

 private:
  Field& field_;
};

}  // namespace vantle
