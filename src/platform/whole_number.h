#pragma once

#include <cstdint>
#include <stdexcept>

namespace vantle {

// A whole number that does not fit 16 bits ends the program; the shell reports it.
class WholeNumberOverflow : public std::overflow_error {
 public:
  using std::overflow_error::overflow_error;
};

// Float to 16-bit whole number, rounding half to even.
int16_t whole(double value);

// a - b in 16-bit arithmetic.
int16_t difference(int16_t a, int16_t b);

// The difference of two places, each first made a 16-bit whole number.
inline int16_t wholeDifference(float a, float b) { return difference(whole(a), whole(b)); }

}  // namespace vantle
