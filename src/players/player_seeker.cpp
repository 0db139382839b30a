/*
 * Keys move the seeker between ticks; each tick then compares it with the glisp, so steering alone
 * neither reveals nor catches it.
 */
#include "players/player_seeker.h"

namespace vantle {

void PlayerSeeker::steer(int16_t direction, const Picture& picture) {
  step(field_.player, direction, kKeyStep);
  field_.player.show(picture);
  clamp();
}

void PlayerSeeker::tick() {
  field_.glisp.Visible = kVisibility.reaches(field_.player, field_.glisp);
  checkCatch();
}

void PlayerSeeker::checkCatch() {
  if (kCatch.reaches(field_.player, field_.glisp)) {
    field_.endMatch("You caught the glisp!", field_.team1);
  }
}

}  // namespace vantle
