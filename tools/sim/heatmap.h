#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "field/field.h"

namespace vantle::sim {

// Whether this simulator draws heatmaps: they need Qt, which a build without the shell leaves out.
extern const bool kHeatmapBuiltIn;

// Where the glisp, the pombel and the user's seeker spent their ticks, drawn over the field.
class Heatmap {
 public:
  Heatmap();
  // Counts each figure's centre in its cell once per tick.
  void add(const Field& field);
  // Takes in the counts of another heatmap.
  void merge(const Heatmap& other);
  // The picture, as the bytes of a PNG file.
  std::string png() const;

 private:
  int columns_, rows_;
  std::array<std::vector<uint64_t>, 3> counts_;  // glisp, pombel, player
};

}  // namespace vantle::sim
