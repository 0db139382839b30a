#pragma once

#include "field/bounds.h"
#include "field/field.h"
#include "field/figures.h"
#include "field/run_wander.h"

namespace vantle {

// A ball that wanders blindly in runs of 15 steps of 150 in eight directions: the glisp and
// both krobbers.
class WanderingBall {
 public:
  static constexpr RunRules kRules{.k = 7, .runLength = 15, .step = 150};
  static constexpr Box kBox{.top = {0, 9960}, .left = {0, 14880}};

  WanderingBall(Field& field, const Figure& figure)
      : sprite_(field.*figure.sprite), wander_(field.random, sprite_, kRules) {}

  void init() { wander_.init(); }
  void tick();
  void clamp() { kBox.hold(sprite_); }

  const RunWander& run() const { return wander_; }

 private:
  Sprite& sprite_;
  RunWander wander_;
};

}  // namespace vantle
