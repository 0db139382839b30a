#include "players/keeper.h"

#include "balls/pombel.h"
#include "field/direction.h"
#include "platform/whole_number.h"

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

bool Keeper::near(const Sprite& other, const Window& window) const {
  return window.contains(wholeDifference(sprite_.Top, other.Top),
                         wholeDifference(sprite_.Left, other.Left));
}

void Keeper::checkSave() {
  if (near(field_.pombel, twin_.save)) {
    Pombel::toCentreSpot(field_.pombel);
    field_.Timer2.Enabled = false;
    field_.Timer3.Enabled = false;
  }
}

void Keeper::dodgeKrobbers() {
  if (near(field_.krobber, kDodge)) {
    step(sprite_, Direction::right, kDodgeJump);
  }
  if (near(field_.krobber2, kDodge)) {
    step(sprite_, Direction::left, kDodgeJump);
  }
}

}  // namespace vantle
