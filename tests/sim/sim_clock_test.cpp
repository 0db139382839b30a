#include "sim_clock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vantle::sim {
namespace {

// Period n is n x 50 ms past midnight; a day has 1 728 000 periods, and the clock wraps there.
TEST(SimClock, ReadsFiftyMillisecondsAPeriodAndWrapsAtMidnight) {
  const struct {
    uint64_t period;
    uint32_t ms;
  } cases[] = {
      {0, 0},
      {1, 50},
      {1'727'999, 86'399'950},  // the last period before midnight
      {1'728'000, 0},           // midnight
      {1'728'001, 50},
      {3'455'999, 86'399'950},  // the second midnight, either side
      {3'456'000, 0},
      {100'000'000, 75'200'000},  // 5 000 000 000 ms, past what 32 bits hold
  };
  for (const auto& c : cases) {
    SimClock clock;
    clock.enterPeriod(c.period);
    EXPECT_EQ(clock.now(), c.ms) << "period " << c.period;
  }
}

}  // namespace
}  // namespace vantle::sim
