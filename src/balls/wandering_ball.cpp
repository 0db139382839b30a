/*
 * Moves the ball first and clamps it after, so a tick ends inside the box.
 */
#include "balls/wandering_ball.h"

namespace vantle {

void WanderingBall::tick() {
  wander_.move();
  clamp();
}

}  // namespace vantle
