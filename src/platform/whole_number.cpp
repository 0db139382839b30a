/*
 * Builds the overflow error out of line, leaving its inline callers only a call.
 */
#include "platform/whole_number.h"

#include <string>

namespace vantle {

void throwWholeNumberOverflow(double value) {
  throw WholeNumberOverflow("whole number out of range: " + std::to_string(value));
}

}  // namespace vantle
