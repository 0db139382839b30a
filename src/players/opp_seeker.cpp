#include "players/opp_seeker.h"

#include "field/direction.h"
#include "platform/whole_number.h"

namespace vantle {

void OppSeeker::tick() {
  const int16_t direction = wander_.move();
  field_.oppseeker.show(pictures.entry(direction));
  clamp();
  checkCatch();
  if (field_.matchOver()) {
    return;
  }
  dodgeKrobbers();
}

void OppSeeker::checkCatch() {
  const Sprite& seeker = field_.oppseeker;
  const Sprite& glisp = field_.glisp;
  if (kCatch.contains(wholeDifference(seeker.Top, glisp.Top),
                      wholeDifference(seeker.Left, glisp.Left))) {
    field_.glisp.Visible = true;
    field_.endMatch("Other team caught the glisp", field_.team2);
  }
}

void OppSeeker::dodgeKrobbers() {
  dodge(field_.krobber);
  dodge(field_.krobber2);
}

void OppSeeker::dodge(const Sprite& krobber) {
  Sprite& seeker = field_.oppseeker;
  // The vertical difference is taken on the floats, the sideways one as whole minus float.
  const int16_t dTop = whole(seeker.Top - krobber.Top);
  const float dLeft = float(whole(seeker.Left)) - krobber.Left;
  if (kDodge.containsRealLeft(dTop, dLeft)) {
    wander_.runDirection = Direction::down;
    seeker.Top = seeker.Top - kDodgeJump;
  }
}

}  // namespace vantle
