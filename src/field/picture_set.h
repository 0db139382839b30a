#pragma once

#include <array>
#include <cstdint>

#include "field/pictures.h"
#include "platform/picture.h"
#include "platform/services.h"

namespace vantle {

// File names of a figure's pictures, up, down, left, right; nullptr where none is loaded.
using PictureFiles = std::array<const char*, 4>;

inline constexpr PictureFiles kTeam1Files{pictures::team1Up.name, pictures::team1Down.name,
                                          pictures::team1Left.name, pictures::team1Right.name};
inline constexpr PictureFiles kTeam2Files{pictures::team2Up.name, pictures::team2Down.name,
                                          pictures::team2Left.name, pictures::team2Right.name};

// A figure's direction pictures: entry 1 up, 2 down, 3 left, 4 right.
struct PictureSet {
  std::array<Picture, 4> entries;

  const Picture& entry(int16_t direction) const { return entries.at(size_t(direction - 1)); }
  // Loads each named entry in the order up, down, left, right.
  void load(Services& services, const PictureFiles& files);
};

}  // namespace vantle
