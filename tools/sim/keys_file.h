#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "match/match.h"
#include "text_lines.h"

namespace vantle::sim {

struct KeyPress {
  uint64_t tick;
  int code;
};

// The presses of a keys file, read line by line as the match comes to their ticks, each handed
// to the match in the period of its tick. The lines go in the order of their ticks. A regular
// file is checked whole first, so that a bad line is told before anything is printed; a pipe's
// line when the match comes to it. A line that does not parse, or whose tick is before the one
// above it, throws BadInput naming the file and line.
class KeyScript {
 public:
  explicit KeyScript(const std::string& fileName);

  void press(uint64_t tick, Match& match);

 private:
  TextLines lines_;
  std::optional<KeyPress> waiting_;  // read, and due at a tick still to come
  uint64_t lastTick_ = 0;
};

}  // namespace vantle::sim
