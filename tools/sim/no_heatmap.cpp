#include <stdexcept>

#include "heatmap.h"

namespace vantle::sim {

// Built without Qt, which draws the picture: the options refuse --heatmap, so no heatmap is ever
// made; these only let the series, which names one, link.
const bool kHeatmapBuiltIn = false;

Heatmap::Heatmap() : columns_(0), rows_(0) {
  throw std::logic_error("vantle-sim: no heatmap in a build without Qt");
}

void Heatmap::add(const Field&) {}

void Heatmap::merge(const Heatmap&) {}

std::string Heatmap::png() const {
  return {};
}

}  // namespace vantle::sim
