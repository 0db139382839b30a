/*
 * Compares the ball's place with both end lines on each tick, where its left edge decides between
 * a goal and a rebound.
 */
#include "balls/pombel.h"

namespace vantle {

bool Pombel::inHoop(float left) {
  for (const Range& hoop : kHoops) {
    if (hoop.contains(left)) {
      return true;
    }
  }
  return false;
}

void Pombel::toCentreSpot(Sprite& pombel) {
  pombel.Top = kCentreTop;
  pombel.Left = kCentreLeft;
}

void Pombel::tick() {
  Sprite& pombel = field_.pombel;
  if (pombel.Top >= kBottomLine) {
    if (inHoop(pombel.Left)) {
      addPoints(field_.team2, kGoalPoints);
      toCentreSpot(pombel);
      field_.downFlight().Enabled = false;
    } else {
      // The flight is left on: from 9720, three steps of 200 reach the line at 10320 again.
      pombel.Top = kBottomRebound;
    }
  }
  if (pombel.Top <= kTopLine) {
    if (inHoop(pombel.Left)) {
      addPoints(field_.team1, kGoalPoints);
      toCentreSpot(pombel);
      field_.upFlight().Enabled = false;
    } else {
      pombel.Top = kTopRebound;
    }
  }
  kSideLines.hold(pombel.Left);
}

}  // namespace vantle
