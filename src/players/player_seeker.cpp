#include "players/player_seeker.h"

#include "platform/whole_number.h"

namespace vantle {

void PlayerSeeker::steer(int16_t direction, const Picture& picture) {
  step(field_.player, direction, kKeyStep);
  field_.player.show(picture);
  clamp();
}

bool PlayerSeeker::glispIn(const Window& window) const {
  const Sprite& player = field_.player;
  const Sprite& glisp = field_.glisp;
  return window.contains(wholeDifference(player.Top, glisp.Top),
                         wholeDifference(player.Left, glisp.Left));
}

void PlayerSeeker::tick() {
  field_.glisp.Visible = glispIn(kVisibility);
  checkCatch();
}

void PlayerSeeker::checkCatch() {
  if (glispIn(kCatch)) {
    field_.endMatch("You caught the glisp!", field_.team1);
  }
}

}  // namespace vantle
