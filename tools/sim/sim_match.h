#pragma once

#include <cstdint>

#include "field/field.h"
#include "match/match.h"
#include "sim_clock.h"
#include "sim_services.h"

namespace vantle::sim {

// A match without windows, set up as the field window's Load does it.
class SimMatch {
 public:
  explicit SimMatch(RandomSource& random) : field(services, random), match(field) { match.load(); }
  SimMatch(const SimMatch&) = delete;
  SimMatch& operator=(const SimMatch&) = delete;

  // Period n as the field window runs it: the simulated clock enters it, pressKeys(match) hands
  // over the user's key presses of the period, then come the pombel's flight event, when one of
  // its timers is on, and the tick.
  template <typename PressKeys>
  void playPeriod(SimClock& clock, uint64_t n, PressKeys&& pressKeys) {
    clock.enterPeriod(n);
    pressKeys(match);
    flyAndTick();
  }

  SimServices services;
  Field field;
  Match match;

 private:
  void flyAndTick();
};

// The keys of a period in which the user presses none.
inline void noKeys(Match&) {}

}  // namespace vantle::sim
