#pragma once

#include <array>
#include <string_view>

#include "field/field.h"
#include "field/picture_set.h"

namespace vantle {

// One figure of the field: its name (its layout row's and the trace's), its sprite, and the
// picture set it shows from, with the files that set loads.
struct Figure {
  std::string_view name;
  Sprite Field::*sprite;
  PictureSet Field::*pictures = nullptr;  // none: it only ever shows its layout picture
  PictureFiles files = {};
};

namespace figures {
inline constexpr PictureFiles kKeeper1Files{nullptr, nullptr, kTeam1Files[2], kTeam1Files[3]};
inline constexpr PictureFiles kKeeper2Files{nullptr, nullptr, kTeam2Files[2], kTeam2Files[3]};

inline constexpr Figure player{"player", &Field::player, &Field::pictures, kTeam1Files};
inline constexpr Figure oppseeker{"oppseeker", &Field::oppseeker, &Field::oppseekerPictures,
                                  kTeam2Files};
inline constexpr Figure keeper{"keeper", &Field::keeper, &Field::keeperPictures, kKeeper1Files};
inline constexpr Figure oppkeeper{"oppkeeper", &Field::oppkeeper, &Field::oppkeeperPictures,
                                  kKeeper2Files};
inline constexpr Figure chaser{"chaser", &Field::chaser, &Field::chaserPictures, kTeam1Files};
inline constexpr Figure oppchaser{"oppchaser", &Field::oppchaser, &Field::oppchaserPictures,
                                  kTeam2Files};
inline constexpr Figure beater{"beater", &Field::beater, &Field::beaterPictures, kTeam1Files};
inline constexpr Figure oppbeater{"oppbeater", &Field::oppbeater, &Field::oppbeaterPictures,
                                  kTeam2Files};
inline constexpr Figure glisp{"glisp", &Field::glisp};
inline constexpr Figure pombel{"pombel", &Field::pombel};
inline constexpr Figure krobber{"krobber", &Field::krobber};
inline constexpr Figure krobber2{"krobber2", &Field::krobber2};
}  // namespace figures

// Every figure of the field, in the order the trace lists them.
inline constexpr std::array kFigures{
    &figures::player, &figures::oppseeker, &figures::keeper,  &figures::oppkeeper,
    &figures::chaser, &figures::oppchaser, &figures::beater,  &figures::oppbeater,
    &figures::glisp,  &figures::pombel,    &figures::krobber, &figures::krobber2,
};

// The figure of a name, or nullptr.
constexpr const Figure* findFigure(std::string_view name) {
  for (const Figure* figure : kFigures) {
    if (figure->name == name) {
      return figure;
    }
  }
  return nullptr;
}

}  // namespace vantle
