#include <benchmark/benchmark.h>

#include <memory>

#include "sim_clock.h"
#include "sim_match.h"

namespace {

using vantle::StirredRandom;
using vantle::sim::SimClock;
using vantle::sim::SimMatch;

// The tick alone, on a match past its set-up; a match that ends is replaced by a fresh one.
void matchTick(benchmark::State& state) {
  SimClock clock;
  StirredRandom random = vantle::sim::seededRandom(1, clock);
  auto sim = std::make_unique<SimMatch>(random);
  for (auto _ : state) {
    sim->match.tick();
    if (sim->field.matchOver()) {
      state.PauseTiming();
      sim = std::make_unique<SimMatch>(random);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(matchTick);

}  // namespace
