#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "run_sim.h"

namespace {

// A 700-tick match as a movie at full size, a frame every tick, as vantle-sim makes it from its
// command line: the widgets' paint, the frames, the file. Seed 4 with the autopilot lasts longer.
void movieOf700Ticks(benchmark::State& state) {
  constexpr int kTicks = 700;
  const std::string file = (std::filesystem::temp_directory_path() /
                            ("vantle-movie-bench-" + std::to_string(getpid()) + ".gif"))
                               .string();
  const std::string ticks = std::to_string(kTicks);
  const char* const argv[] = {"vantle-sim", "--seed",      "4",       "--autopilot",
                              "--ticks",    ticks.c_str(), "--movie", file.c_str()};
  for (auto _ : state) {
    std::ostringstream out, err;
    if (vantle::sim::runSim(int(std::size(argv)), argv, out, err, false) != 0) {
      state.SkipWithError(err.str().c_str());
      break;
    }
  }
  // The frames after each tick and the one of the set-up.
  state.counters["frames/s"] =
      benchmark::Counter(double(state.iterations()) * (kTicks + 1), benchmark::Counter::kIsRate);
  state.counters["MB"] = double(std::filesystem::file_size(file)) / 1e6;
  std::filesystem::remove(file);
}
BENCHMARK(movieOf700Ticks)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace
