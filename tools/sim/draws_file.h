#pragma once

#include <stdexcept>
#include <string>

#include "platform/random_source.h"
#include "text_lines.h"

namespace vantle::sim {

// Thrown by ListedRandom when a value is asked for after the last one.
class DrawsRanOut : public std::runtime_error {
 public:
  DrawsRanOut() : std::runtime_error("draws ran out") {}
};

// The random values of a draws file, read line by line as the match takes them; the stir takes
// none. A regular file is checked whole before the first value, so that a bad line is told
// before anything is printed; a pipe's line when the match comes to it. A line that is no
// decimal number in [0, 1) throws BadInput naming the file and line.
class ListedRandom : public RandomSource {
 public:
  explicit ListedRandom(const std::string& fileName);

  float next() override;
  void stir() override {}

 private:
  TextLines lines_;
};

}  // namespace vantle::sim
