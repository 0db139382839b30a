#include "app/paint/ground.h"

#include <utility>

namespace vantle {

Ground::Ground(const QColor& colour, std::vector<GroundTile> tiles)
    : colour_(colour), tiles_(std::move(tiles)) {
  for (size_t i = 0; i < tiles_.size(); ++i) {
    const QRect& place = tiles_[i].place;
    if (bands_.empty() || bands_.back().top != place.top()) {
      bands_.push_back({place.top(), place.bottom() + 1, i, 0});
    }
    ++bands_.back().count;
  }
}

}  // namespace vantle
