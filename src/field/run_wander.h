#pragma once

#include <cstdint>

#include "field/sprite.h"
#include "platform/random_source.h"

namespace vantle {

// How a wanderer runs: directions 1 to k + 1, steps per run, twips per step.
struct RunRules {
  int k;
  int16_t runLength;
  float step;
};

// Straight runs of a fixed length in directions drawn at random, one step a tick.
class RunWander {
 public:
  RunWander(RandomSource& random, Sprite& sprite, const RunRules& rules)
      : random_(random), sprite_(sprite), rules_(rules) {}

  void init() { runDirection = runSteps = 0; }
  // One tick's step: stirs the random source, ends a finished run, draws a new direction when
  // there is none, steps; returns the direction stepped.
  int16_t move();

  int16_t runDirection = 0;
  int16_t runSteps = 0;

 private:
  RandomSource& random_;
  Sprite& sprite_;
  const RunRules& rules_;
};

}  // namespace vantle
