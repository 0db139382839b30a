#include "platform/whole_number.h"

#include <cmath>
#include <string>

namespace vantle {

namespace {

int16_t narrowed(double exact) {
  if (!(exact >= INT16_MIN && exact <= INT16_MAX)) {
    throw WholeNumberOverflow("whole number out of range: " + std::to_string(exact));
  }
  return static_cast<int16_t>(exact);
}

}  // namespace

int16_t whole(double value) {
  // nearbyint follows the rounding mode, round-half-to-even unless someone changed it.
  return narrowed(std::nearbyint(value));
}

int16_t difference(int16_t a, int16_t b) { return narrowed(double(a) - double(b)); }

}  // namespace vantle
