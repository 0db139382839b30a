#pragma once

#include "field/bounds.h"
#include "field/field.h"
#include "field/run_wander.h"

namespace vantle {

// What tells the two beaters apart.
struct BeaterTwin {
  Sprite Field::*sprite;
  PictureFiles files;
};

inline constexpr BeaterTwin userBeater{&Field::beater, kTeam1Files};
inline constexpr BeaterTwin oppBeater{&Field::oppbeater, kTeam2Files};

// A beater patrols its box in long straight runs, showing the picture of each step.
class Beater {
 public:
  static constexpr RunRules kRules{3, 25, 100};
  static constexpr Box kBox{{0, 8760}, {0, 13560}};

  Beater(Field& field, const BeaterTwin& twin)
      : field_(field),
        sprite_(field.*twin.sprite),
        twin_(twin),
        wander_(field.random, sprite_, kRules) {}

  void init() { pictures.load(field_.services, twin_.files); }
  void tick();
  void clamp() { kBox.hold(sprite_); }

  PictureSet pictures;
  const RunWander& run() const { return wander_; }

 private:
  Field& field_;
  Sprite& sprite_;
  const BeaterTwin& twin_;
  RunWander wander_;
};

}  // namespace vantle
