#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "match/match.h"

namespace vantle::sim {

struct KeyPress {
  uint64_t tick;
  int code;
};

// The presses of a keys file ordered by tick, file order kept within a tick; throws BadInput
// naming the file and line of a line that does not parse.
std::vector<KeyPress> readKeys(const std::string& fileName);

// Hands each press to the match in the period of its tick.
class KeyScript {
 public:
  explicit KeyScript(std::vector<KeyPress> presses) : presses_(std::move(presses)) {}

  void press(uint64_t tick, Match& match);

 private:
  std::vector<KeyPress> presses_;
  size_t next_ = 0;
};

}  // namespace vantle::sim
