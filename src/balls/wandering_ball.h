#pragma once

#include "field/bounds.h"
#include "field/field.h"
#include "field/run_wander.h"

namespace vantle {

// A ball that wanders blindly in runs of 15 steps of 150 in eight directions: the glisp and
// both krobbers.
class WanderingBall {
 public:
  static constexpr RunRules kRules{7, 15, 150};
  static constexpr Box kBox{{0, 9960}, {0, 14880}};

  WanderingBall(Field& field, Sprite& sprite)
      : sprite_(sprite), wander_(field.random, sprite, kRules) {}

  void init() { wander_.init(); }
  void tick();
  void clamp() { kBox.hold(sprite_); }

  const RunWander& run() const { return wander_; }

 private:
  Sprite& sprite_;
  RunWander wander_;
};

}  // namespace vantle
