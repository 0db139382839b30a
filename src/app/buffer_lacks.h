#pragma once

#include <QRect>
#include <QRegion>
#include <cstddef>
#include <vector>

namespace vantle {

// What each of a surface's buffers lacks, the buffers being shown in turn: the changes shown
// through the others since it was last painted. Painting a buffer repaints its lack with the
// change, so no buffer is copied whole into the next.
class BufferLacks {
 public:
  // A new buffer lacks the whole surface.
  void add(const QRect& whole) { lacks_.emplace_back(whole); }
  void remove(size_t buffer) { lacks_.erase(lacks_.begin() + std::ptrdiff_t(buffer)); }
  // After a resize every buffer lacks the whole surface.
  void lackAll(const QRect& whole);
  // What painting the change into the buffer must draw; then the others lack the change.
  QRegion paint(size_t buffer, const QRegion& change);

 private:
  std::vector<QRegion> lacks_;
};

}  // namespace vantle
