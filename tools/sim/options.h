#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vantle::sim {

struct Options {
  std::optional<uint64_t> seed;
  std::optional<std::string> drawsFile;
  std::optional<std::string> keysFile;
  bool autopilot = false;
  bool idle = false;
  bool trace = false;
  bool help = false;
  uint64_t ticks = 100000;
  std::optional<uint64_t> matches;
  std::optional<std::string> heatmapFile;
  std::optional<uint64_t> jobs;  // none: one for each core
};

// Reads the arguments after the program name; throws BadInput for unknown, repeated, malformed
// or conflicting ones.
Options parseOptions(std::span<const std::string_view> args);

extern const std::string_view kUsage;

}  // namespace vantle::sim
