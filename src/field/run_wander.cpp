/*
 * Holds a drawn direction until runSteps reaches runLength, so a direction overwritten midway
 * lasts only for the steps that remain.
 */
#include "field/run_wander.h"

#include "field/direction.h"

namespace vantle {

int16_t RunWander::move() {
  random_.stir();
  if (runSteps == rules_.runLength) {
    runDirection = Direction::none;
    runSteps = 0;
  }
  if (runDirection == Direction::none) {
    runDirection = randomChoice(random_, rules_.k);
  }
  step(sprite_, runDirection, rules_.step);
  ++runSteps;
  return runDirection;
}

}  // namespace vantle
