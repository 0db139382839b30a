#pragma once

#include "field/bounds.h"
#include "field/field.h"
#include "field/run_wander.h"

namespace vantle {

// The opponents' seeker: wanders blindly, catches the glisp when a step brings it close, and
// ducks the krobbers.
class OppSeeker {
 public:
  static constexpr RunRules kRules{3, 15, 150};
  static constexpr Box kBox{{0, 8760}, {0, 13560}};
  static constexpr Window kCatch{-500, 200, -500, 200};
  static constexpr Window kDodge{-1000, 200, -500, 200};
  static constexpr float kDodgeJump = 400;

  explicit OppSeeker(Field& field)
      : field_(field), wander_(field.random, field.oppseeker, kRules) {}

  void init() { pictures.load(field_.services, kTeam2Files); }
  void tick();
  void clamp() { kBox.hold(field_.oppseeker); }
  void checkCatch();
  void dodgeKrobbers();

  PictureSet pictures;
  const RunWander& run() const { return wander_; }

 private:
  void dodge(const Sprite& krobber);

  Field& field_;
  RunWander wander_;
};

}  // namespace vantle
