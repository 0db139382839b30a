#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vantle::sim {

// What --movie and its companions ask for.
struct MovieOptions {
  std::string file;
  uint64_t every = 1;          // a frame every this many ticks
  uint64_t from = 0;           // the first frame's tick
  std::optional<uint64_t> to;  // the last frame's tick; none: the run's last
  double scale = 1;            // of the field's size, above 0 and at most 1
};

struct Options {
  std::optional<uint64_t> seed;
  std::optional<std::string> drawsFile;
  std::optional<std::string> keysFile;
  bool autopilot = false;
  bool idle = false;
  bool trace = false;
  uint64_t ticks = 100000;
  std::optional<uint64_t> matches;
  std::optional<std::string> heatmapFile;
  std::optional<MovieOptions> movie;
  std::optional<uint64_t> jobs;  // none: one for each core
};

// What the command line asks for: a run with its options, or a text printed in place of one
// (the help or the version).
struct CommandLine {
  Options options;
  std::optional<std::string> text;
  const char* textName = "";  // "the help" or "the version", for a message
};

// Reads the program's arguments; throws BadInput for unknown, repeated, malformed or
// conflicting ones.
CommandLine parseCommandLine(int argc, const char* const* argv);

}  // namespace vantle::sim
