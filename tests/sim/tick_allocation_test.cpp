#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>

#include "autopilot.h"
#include "sim_clock.h"
#include "sim_match.h"

// Every allocation of this program is counted.
namespace {
size_t allocations = 0;
}  // namespace

void* operator new(size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  throw std::bad_alloc();
}
void* operator new[](size_t size) {
  return operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
  std::free(p);
}

namespace vantle::sim {
namespace {

// The periods of a running match take no memory: the field window ticks 20 times a second for as
// long as a match lasts.
TEST(TickAllocations, NoneInOneHundredThousandPeriods) {
  SimClock clock;
  StirredRandom random = seededRandom(1, clock);
  auto sim = std::make_unique<SimMatch>(random);
  size_t inPeriods = 0;
  int matches = 1;
  for (uint64_t tick = 1; tick <= 100000; ++tick) {
    const size_t before = allocations;
    sim->playPeriod(clock, tick, [](Match& match) { pressAutopilotKey(match); });
    if (sim->field.matchOver()) {
      // The catch's message and the results are the end of a match, not one of its periods.
      sim = std::make_unique<SimMatch>(random);
      ++matches;
      continue;
    }
    inPeriods += allocations - before;
  }
  EXPECT_EQ(inPeriods, 0u);
  EXPECT_GT(matches, 10);
}

}  // namespace
}  // namespace vantle::sim
