/*
 * Ties the opponents' seeker to a RunWander that moves the same field sprite the seeker clamps and
 * tests.
 */
#pragma once

#include "field/bounds.h"
#include "field/field.h"
#include "field/figures.h"
#include "field/run_wander.h"
#include "players/shared_rules.h"

namespace vantle {

// The opponents' seeker: wanders blindly, catches the glisp when a step brings it close, and
// ducks the krobbers.
class OppSeeker {
 public:
  static constexpr const Figure& kFigure = figures::oppseeker;
  static constexpr RunRules kRules{.k = 3, .runLength = 15, .step = 150};
  static constexpr Box kBox = kRunnersBox;
  // Seeker minus glisp, so the reach is longer from above and from the left (500) than from below
  // and from the right (200).
  static constexpr Window kCatch{.fromTop = -500, .toTop = 200, .fromLeft = -500, .toLeft = 200};

  explicit OppSeeker(Field& field)
      : pictures(field.*kFigure.pictures),
        field_(field),
        seeker_(field.*kFigure.sprite),
        wander_(field.random, seeker_, kRules) {}

  void init() { pictures.load(field_.services, kFigure.files); }
  void tick();
  void clamp() { kBox.hold(seeker_); }
  void checkCatch();
  void dodgeKrobbers();

  PictureSet& pictures;
  const RunWander& run() const { return wander_; }

 private:
  void dodge(const Sprite& krobber);

  Field& field_;
  Sprite& seeker_;
  // Must stay declared after seeker_, because members are built in declaration order and this one
  // is handed that reference. It also keeps a reference to kRules, which is static and so outlives
  // it.
  RunWander wander_;
};

}  // namespace vantle
