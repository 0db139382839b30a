#include "players/opp_seeker.h"

#include "field/direction.h"
#include "platform/whole_number.h"

namespace vantle {

void OppSeeker::tick() {
  const int16_t direction = wander_.move();
  seeker_.show(pictures.entry(direction));
  clamp();
  checkCatch();
  if (field_.matchOver()) {
    return;
  }
  dodgeKrobbers();
}

void OppSeeker::checkCatch() {
  if (kCatch.reaches(seeker_, field_.glisp)) {
    field_.glisp.Visible = true;
    field_.endMatch("Other team caught the glisp", field_.team2);
  }
}

void OppSeeker::dodgeKrobbers() {
  dodge(field_.krobber);
  dodge(field_.krobber2);
}

void OppSeeker::dodge(const Sprite& krobber) {
  // Unlike every other window of the field, this one takes the vertical difference on the floats
  // and the sideways one as a whole number minus a float.
  const int16_t dTop = whole(seeker_.Top - krobber.Top);
  const float dLeft = float(whole(seeker_.Left)) - krobber.Left;
  if (kKrobberReach.containsRealLeft(dTop, dLeft)) {
    wander_.runDirection = Direction::down;
    seeker_.Top = seeker_.Top - kKrobberJump;
  }
}

}  // namespace vantle
