#pragma once

#include <cstdint>
#include <stdexcept>

namespace vantle {

// A whole number that does not fit 16 bits ends the program; the shell reports it.
class WholeNumberOverflow : public std::overflow_error {
 public:
  using std::overflow_error::overflow_error;
};

[[noreturn]] void throwWholeNumberOverflow(double value);

// Float to 16-bit whole number, rounding half to even. Inline: the tick makes dozens of these.
inline int16_t whole(double value) {
  // Within range every place is far below 2^51, where adding and removing 1.5 * 2^52 leaves the
  // value rounded to the nearest whole number, ties to even.
  constexpr double kShift = 0x1.8p52;
  if (!(value > -65536.0 && value < 65536.0)) {
    throwWholeNumberOverflow(value);
  }
  const double rounded = (value + kShift) - kShift;
  if (rounded < INT16_MIN || rounded > INT16_MAX) {
    throwWholeNumberOverflow(value);
  }
  return static_cast<int16_t>(rounded);
}

// a - b in 16-bit arithmetic.
inline int16_t difference(int16_t a, int16_t b) {
  const int exact = a - b;
  if (exact < INT16_MIN || exact > INT16_MAX) {
    throwWholeNumberOverflow(exact);
  }
  return static_cast<int16_t>(exact);
}

// The difference of two places, each first made a 16-bit whole number.
inline int16_t wholeDifference(float a, float b) {
  return difference(whole(a), whole(b));
}

}  // namespace vantle
