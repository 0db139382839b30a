#include "platform/random_source.h"
#include "platform/whole_number.h"

namespace vantle {

int16_t randomChoice(RandomSource& random, int k) {
  // In double the product is exact, so a tie is a tie.
  return whole(double(random.next()) * k + 1);
}

}  // namespace vantle
