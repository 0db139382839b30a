#pragma once

#include "field/field.h"
#include "match/match.h"
#include "sim_services.h"

namespace vantle::sim {

// A match without windows, set up as the field window's Load does it.
class SimMatch {
 public:
  explicit SimMatch(RandomSource& random) : field(services, random), match(field) { match.load(); }
  SimMatch(const SimMatch&) = delete;
  SimMatch& operator=(const SimMatch&) = delete;

  // A period after its keys: the pombel's flight event, when one of its timers is on, then the
  // tick.
  void flyAndTick();

  SimServices services;
  Field field;
  Match match;
};

}  // namespace vantle::sim
