#include "series_progress.h"

#include <cmath>

namespace vantle::sim {

SeriesProgress::SeriesProgress(std::ostream& terminal, uint64_t matches)
    : terminal_(terminal), matches_(matches) {}

void SeriesProgress::show(uint64_t done) {
  // A few times a second is enough to read, and cheap.
  const auto now = Clock::now();
  const std::chrono::duration<double> seconds = now - start_;
  if (seconds.count() < 1 || done == 0 ||
      (shown_ && now - shownAt_ < std::chrono::milliseconds(250))) {
    return;
  }
  shownAt_ = now;
  const double rate = double(done) / seconds.count();
  const auto left = std::lround(double(matches_ - done) / rate);
  // Back to the line's start and erase it, so a shorter line leaves nothing of a longer one.
  terminal_ << "\r\033[K" << done << " of " << matches_ << " matches, " << std::lround(rate)
            << " a second, " << left << " s left" << std::flush;
  shown_ = true;
}

void SeriesProgress::clear() {
  if (shown_) {
    terminal_ << "\r\033[K" << std::flush;
    shown_ = false;
  }
}

}  // namespace vantle::sim
