#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "run_sim.h"

namespace {

std::string temporaryFile(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          ("vantle-movie-bench-" + std::to_string(getpid()) + "-" + name))
      .string();
}

// A 700-tick match as a movie at full size, a frame every tick, as vantle-sim makes it from its
// command line: the widgets' paint, the frames, the file. Seed 4 with the autopilot lasts longer.
void movieOf700Ticks(benchmark::State& state) {
  constexpr int kTicks = 700;
  const std::string file = temporaryFile("700.gif");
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

struct Peak {
  double mib = 0;  // the program's peak resident memory
  double fileMb = 0;
};

// vantle-sim run as a program of its own, as a user runs it, on a match that lasts every tick
// asked for: draws of 0 let no seeker catch the glisp. Its peak resident memory, from the
// kernel's count for the child; none if it failed.
std::optional<Peak> peakOfMovie(uint64_t ticks) {
  const std::string draws = temporaryFile("zeros.draws"), file = temporaryFile("long.gif");
  {
    std::ofstream zeros(draws);
    for (uint64_t i = 0; i < ticks + 1000; ++i) {
      zeros << "0\n";
    }
  }
  const std::string count = std::to_string(ticks);
  std::vector<const char*> argv{VANTLE_SIM_PROGRAM, "--draws", draws.c_str(), "--ticks",
                                count.c_str(),      "--movie", file.c_str(),  nullptr};
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    execv(argv[0], const_cast<char* const*>(argv.data()));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  const bool ran = child > 0 && wait4(child, &status, 0, &usage) == child && WIFEXITED(status) &&
                   WEXITSTATUS(status) == 0;
  std::optional<Peak> peak;
  if (ran) {
    peak = Peak{double(usage.ru_maxrss) / 1024, double(std::filesystem::file_size(file)) / 1e6};
  }
  std::filesystem::remove(draws);
  std::filesystem::remove(file);
  return peak;
}

// The movie's memory against the match's length: a movie of 200 000 ticks side by side with one
// of 10 000, each a frame every tick. Flat, the ratio of their peaks is near 1.
void moviePeakMemory(benchmark::State& state) {
  std::optional<Peak> shorter, longer;
  for (auto _ : state) {
    shorter = peakOfMovie(10000);
    longer = peakOfMovie(200000);
    if (!shorter || !longer) {
      state.SkipWithError("vantle-sim failed");
      return;
    }
  }
  state.counters["peak MiB 10k"] = shorter->mib;
  state.counters["peak MiB 200k"] = longer->mib;
  state.counters["peak ratio"] = longer->mib / shorter->mib;
  state.counters["MB 10k"] = shorter->fileMb;
  state.counters["MB 200k"] = longer->fileMb;
}
BENCHMARK(moviePeakMemory)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
