#include <benchmark/benchmark.h>

#include "autopilot.h"
#include "sim_clock.h"
#include "sim_match.h"

namespace {

using vantle::sim::SimClock;
using vantle::sim::SimMatch;

// A whole match as the simulator plays it: seeded, the autopilot steering, to the catch.
void wholeMatch(benchmark::State& state) {
  uint64_t seed = 1;
  uint64_t ticks = 0;
  for (auto _ : state) {
    SimClock clock;
    vantle::StirredRandom random = vantle::sim::seededRandom(seed++, clock);
    SimMatch sim(random);
    for (uint64_t tick = 1; !sim.field.matchOver(); ++tick) {
      sim.playPeriod(clock, tick,
                     [](vantle::Match& match) { vantle::sim::pressAutopilotKey(match); });
      ++ticks;
    }
  }
  state.counters["ticks/s"] = benchmark::Counter(double(ticks), benchmark::Counter::kIsRate);
}
BENCHMARK(wholeMatch)->Unit(benchmark::kMicrosecond);

}  // namespace
