#pragma once

#include "field/field.h"
#include "field/figures.h"
#include "field/run_wander.h"
#include "players/shared_rules.h"

namespace vantle {

// A beater patrols its box in long straight runs, showing the picture of each step. The two
// beaters differ only in their figure.
class Beater {
 public:
  static constexpr RunRules kRules{.k = 3, .runLength = 25, .step = 100};
  static constexpr Box kBox = kRunnersBox;

  Beater(Field& field, const Figure& figure)
      : pictures(field.*figure.pictures),
        field_(field),
        sprite_(field.*figure.sprite),
        figure_(figure),
        wander_(field.random, sprite_, kRules) {}

  void init() { pictures.load(field_.services, figure_.files); }
  void tick();
  void clamp() { kBox.hold(sprite_); }

  PictureSet& pictures;
  const RunWander& run() const { return wander_; }

 private:
  Field& field_;
  Sprite& sprite_;
  const Figure& figure_;
  RunWander wander_;
};

}  // namespace vantle
