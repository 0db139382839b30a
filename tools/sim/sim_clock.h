#pragma once

#include <cstdint>

#include "match/match.h"
#include "platform/stirred_random.h"

namespace vantle::sim {

// The time of day the stir reads: the run starts at midnight and the tick timer fires every
// period, so during period n it is n periods past midnight, wrapping after a day.
class SimClock {
 public:
  static constexpr uint64_t kTickMs = Match::kPeriodMs;
  static constexpr uint64_t kDayMs = 24 * 60 * 60 * 1000;

  void enterPeriod(uint64_t n) { ms_ = uint32_t(n % (kDayMs / kTickMs) * kTickMs); }
  uint32_t now() const { return ms_; }

 private:
  uint32_t ms_ = 0;
};

// The game's own random source, seeded, stirring with the simulated time of day.
inline StirredRandom seededRandom(uint64_t seed, const SimClock& clock) {
  return StirredRandom(seed, [&clock] { return clock.now(); });
}

}  // namespace vantle::sim
