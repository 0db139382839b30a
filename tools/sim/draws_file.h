#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/random_source.h"

namespace vantle::sim {

// Thrown by ListedRandom when a value is asked for after the last one.
class DrawsRanOut : public std::runtime_error {
 public:
  DrawsRanOut() : std::runtime_error("draws ran out") {}
};

// Every value of a draws file, read whole before the run; throws BadInput naming the file and
// line of anything that is no decimal number in [0, 1).
std::vector<float> readDraws(const std::string& fileName);

// The random values of a list, in order; the stir takes none.
class ListedRandom : public RandomSource {
 public:
  explicit ListedRandom(std::vector<float> draws) : draws_(std::move(draws)) {}

  float next() override;
  void stir() override {}

 private:
  std::vector<float> draws_;
  size_t next_ = 0;
};

}  // namespace vantle::sim
