/*
 * Slides a keeper toward the pombel's Left, standing still when the two are equal, then tests for
 * a save and for krobbers. The save is measured after the clamp but before any jump aside.
 */
#include "players/keeper.h"

#include "balls/pombel.h"
#include "field/direction.h"
#include "players/shared_rules.h"

namespace vantle {

void Keeper::tick() {
  const float ballLeft = field_.pombel.Left;
  if (ballLeft > sprite_.Left) {
    step(sprite_, Direction::right, kSlide);
    sprite_.show(pictures.entry(Direction::right));
  } else if (ballLeft < sprite_.Left) {
    step(sprite_, Direction::left, kSlide);
    sprite_.show(pictures.entry(Direction::left));
  }
  clamp();
  checkSave();
  dodgeKrobbers();
}

void Keeper::checkSave() {
  if (twin_.save.reaches(sprite_, field_.pombel)) {
    Pombel::toCentreSpot(field_.pombel);
    // Both timers go off, so it does not matter which flight was running.
    field_.upFlight().Enabled = false;
    field_.downFlight().Enabled = false;
  }
}

// The krobbers push opposite ways, and the second test uses the place reached after the first
// jump.
void Keeper::dodgeKrobbers() {
  if (kDodge.reaches(sprite_, field_.krobber)) {
    step(sprite_, Direction::right, kKrobberJump);
  }
  if (kDodge.reaches(sprite_, field_.krobber2)) {
    step(sprite_, Direction::left, kKrobberJump);
  }
}

}  // namespace vantle
