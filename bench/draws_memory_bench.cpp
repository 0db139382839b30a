// Peak resident memory of vantle-sim playing a long draws file, from 10 000 to 200 000 ticks: the
// file grows with the run, 50 lines a tick, and the memory should not. Each run is a process of
// its own, measured by the system (the peak resident set that wait4 reports).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kLinesPerTick = 50;

// The peak resident memory in KiB of vantle-sim on the arguments, its output thrown away; -1
// when it fails.
long peakKib(std::vector<std::string> args) {
  args.insert(args.begin(), VANTLE_SIM_PROGRAM);
  std::vector<char*> argv;
  for (std::string& arg : args) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    return -1;
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

}  // namespace

int main() {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("vantle-draws-bench-" + std::to_string(getpid()) + ".draws");
  std::printf("| ticks | draws file, lines | MB | peak RSS, KiB | against 10 000 ticks |\n");
  std::printf("|---|---|---|---|---|\n");
  long first = 0;
  for (const long ticks : {10000L, 50000L, 100000L, 200000L}) {
    // Draws of 0 never let a seeker reach the glisp: the match plays every tick.
    {
      std::ofstream out(file);
      std::string block;
      for (int i = 0; i < kLinesPerTick; ++i) {
        block += "0\n";
      }
      for (long tick = 0; tick < ticks; ++tick) {
        out << block;
      }
    }
    const long peak = peakKib({"--draws", file.string(), "--ticks", std::to_string(ticks)});
    first = first == 0 ? peak : first;
    std::printf("| %ld | %ld | %.1f | %ld | %.2f |\n", ticks, ticks * kLinesPerTick,
                double(std::filesystem::file_size(file)) / 1e6, peak, double(peak) / double(first));
  }
  std::filesystem::remove(file);
  return 0;
}
