/*
 * Drives a chaser through two states told apart by holding: chasing the pombel, and carrying it. A
 * pick-up draws a hoop, the first carrying tick turns that into a count of side steps, and later
 * ticks walk them off before turning toward the attacked end. A throw or a krobber hit returns the
 * chaser to chasing.
 */
#include "players/chaser.h"

#include <cstdlib>

#include "platform/whole_number.h"

namespace vantle {

void Chaser::init() {
  pictures.load(field_.services, twin_.figure.files);
  holding = false;
}

void Chaser::tick() {
  if (!holding) {
    chase();
    checkPickUp();
  }
  // Not an else: a pick-up just made starts carrying in the same tick. A throw skips the clamp and
  // the krobbers.
  if (holding && !carry()) {
    return;
  }
  clamp();
  dodgeKrobbers();
}

void Chaser::chase() {
  const Sprite& pombel = field_.pombel;
  const int16_t ownTop = whole(sprite_.Top), ownLeft = whole(sprite_.Left);
  const int16_t ballTop = whole(pombel.Top), ballLeft = whole(pombel.Left);
  const int16_t dx = int16_t(std::abs(difference(ownLeft, ballLeft)));
  const int16_t dy = int16_t(std::abs(difference(ownTop, ballTop)));
  // Closes the larger gap first; equal gaps, say 300 and 300, go sideways.
  if (dy > dx) {
    runDirection = ownTop > ballTop ? Direction::up : Direction::down;
  } else {
    runDirection = ownLeft > ballLeft ? Direction::left : Direction::right;
  }
  step(sprite_, runDirection, kChaseStep);
  if (runDirection == Direction::up || runDirection == Direction::down) {
    sprite_.show(pictures.entry(runDirection));
  }
}

void Chaser::checkPickUp() {
  // Runs on every check, pick-up or not, so it also changes what later users of the shared source
  // draw.
  field_.random.stir();
  if (!kPickUp.reaches(sprite_, field_.pombel) || holding) {
    return;
  }
  holding = true;
  sprite_.show(pictures.entry(Direction::up));
  step(sprite_, Direction::up, kPickUpJump);
  // With k = 2, a draw below 0.25 gives 1, one above 0.75 gives 3 and the rest give 2, so the
  // middle hoop comes up about half the time.
  targetHoop = randomChoice(field_.random, kHoops - 1);
}

bool Chaser::carry() {
  if (targetHoop >= 1 && targetHoop <= kHoops) {
    const int16_t ownLeft = whole(sprite_.Left);
    const int16_t aimLine = kAimLines[targetHoop - 1];
    if (ownLeft > aimLine) {
      runDirection = Direction::left;
      sideSteps = whole(double(difference(ownLeft, aimLine)) / kSideStepLength);
    } else {
      runDirection = Direction::right;
      sideSteps = whole(double(difference(aimLine, ownLeft)) / kSideStepLength);
    }
  }
  // Zero marks the plan as made, so later ticks keep sideSteps while carryCount climbs to it.
  targetHoop = 0;
  if (carryCount >= sideSteps) {
    runDirection = twin_.attackDirection;
  }
  if (twin_.throwsAt(sprite_.Top)) {
    holding = false;
    sprite_.Top = twin_.thrownTop;
    carryCount = 0;
    startFlight();
    return false;
  }
  step(sprite_, runDirection, kCarryStep);
  sprite_.show(pictures.entry(twin_.carryPicture));
  field_.pombel.Top = sprite_.Top;
  field_.pombel.Left = sprite_.Left;
  // A carry that never ends in a throw stops counting at the largest 16-bit value.
  if (carryCount < INT16_MAX) {
    ++carryCount;
  }
  checkStillHolding();
  return true;
}

void Chaser::checkStillHolding() {
  const Sprite& pombel = field_.pombel;
  holding = whole(sprite_.Top) == whole(pombel.Top) && whole(sprite_.Left) == whole(pombel.Left);
}

void Chaser::startFlight() {
  (field_.*twin_.flightOn)().Enabled = true;
  (field_.*twin_.flightOff)().Enabled = false;
}

void Chaser::dodgeKrobbers() {
  // The second krobber is tested against the place the first one left the chaser in, so two knocks
  // can add up in one tick.
  for (const Sprite* krobber : {&field_.krobber, &field_.krobber2}) {
    if (kKrobberReach.reaches(sprite_, *krobber)) {
      sprite_.Top = sprite_.Top + twin_.knockBack;
      holding = false;
    }
  }
}

}  // namespace vantle
