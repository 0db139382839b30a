#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>

namespace vantle::sim {

// A series' progress on a terminal: matches done of all, matches a second and the time left,
// on one line that is written over in place and cleared at the end. Nothing before a second has
// passed, so short series stay silent.
class SeriesProgress {
 public:
  SeriesProgress(std::ostream& terminal, uint64_t matches);
  void show(uint64_t done);
  void clear();

 private:
  using Clock = std::chrono::steady_clock;

  std::ostream& terminal_;
  uint64_t matches_;
  Clock::time_point start_ = Clock::now();
  Clock::time_point shownAt_;
  bool shown_ = false;
};

}  // namespace vantle::sim
