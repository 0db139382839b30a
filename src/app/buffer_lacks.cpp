/*
 * Keeps a region per buffer of what it has still to catch up on.
 */
#include "app/buffer_lacks.h"

namespace vantle {

void BufferLacks::lackAll(const QRect& whole) {
  for (QRegion& lack : lacks_) {
    lack = whole;
  }
}

QRegion BufferLacks::paint(size_t buffer, const QRegion& change) {
  // Taken before the loop clears this buffer's entry.
  const QRegion drawn = lacks_.at(buffer) | change;
  for (size_t other = 0; other < lacks_.size(); ++other) {
    lacks_[other] = other == buffer ? QRegion() : lacks_[other] | change;
  }
  return drawn;
}

}  // namespace vantle
