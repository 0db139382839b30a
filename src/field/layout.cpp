#include "field/layout.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "field/figures.h"

namespace vantle {

namespace {

using K = LayoutKind;
using A = LayoutArt;

constexpr Colour kHoop = rgb(192, 192, 0);
constexpr Colour kWhite = rgb(255, 255, 255);

// Front to back: where two overlap, the earlier row is drawn in front.
// clang-format off
constexpr std::array<LayoutRow, 29> kRows{{
    // name      kind        left   top    width  height text         art           visible enabled fill  border  px
    {"Timer3",   K::timer,   0,     0,     0,     0,     {},          A::none,      true, false},
    {"Timer2",   K::timer,   0,     0,     0,     0,     {},          A::none,      true, false},
    {"team2",    K::textBox, 13560, 10440, 1575,  285,   "0",         A::none,      true, false},
    {"team1",    K::textBox, 120,   10440, 1575,  285,   "0",         A::none,      true, false},
    {"Timer1",   K::timer,   0,     0,     0,     0,     {},          A::none,      true, true},
    {"Text1",    K::textBox, 3960,  11040, 1815,  285,   "Text1",     A::none,      true, true},
    {"Label2",   K::label,   13560, 10200, 1575,  255,   "Opponent Team:", A::none, true, true, kWhite},
    {"Label1",   K::label,   120,   10200, 975,   255,   "Your Team:", A::none,     true, true, kWhite},
    {"krobber2", K::sprite,  10080, 3960,  540,   540,   {},          A::darkBall},
    {"krobber",  K::sprite,  7680,  6840,  540,   540,   {},          A::darkBall},
    {"beater",   K::sprite,  4440,  6600,  450,   1590,  {},          A::team1Up},
    {"oppbeater", K::sprite, 4920,  1920,  450,   1590,  {},          A::team2Down},
    {"oppchaser", K::sprite, 7680,  3120,  450,   1590,  {},          A::team2Down},
    {"chaser",   K::sprite,  7680,  6840,  450,   1590,  {},          A::team1Up},
    {"pombel",   K::sprite,  7560,  5040,  540,   540,   {},          A::redBall},
    {"oppkeeper", K::sprite, 6960,  840,   1590,  450,   {},          A::team2Left},
    {"keeper",   K::sprite,  5280,  9720,  1590,  450,   {},          A::team1Left},
    {"glisp",    K::sprite,  7680,  5280,  270,   270,   {},          A::goldBall,  false},
    {"oppseeker", K::sprite, 3240,  840,   495,   1215,  {},          A::none},
    {"Shape9",   K::oval,    10920, 10440, 2535,  255,   {},          A::none,      true, true, {}, kHoop, 5},
    {"Shape8",   K::oval,    1920,  240,   2535,  255,   {},          A::none,      true, true, {}, kHoop, 5},
    {"Shape7",   K::oval,    6480,  240,   2535,  255,   {},          A::none,      true, true, {}, kHoop, 5},
    {"Shape6",   K::oval,    10920, 240,   2535,  255,   {},          A::none,      true, true, {}, kHoop, 5},
    {"Shape5",   K::oval,    6480,  10440, 2535,  255,   {},          A::none,      true, true, {}, kHoop, 5},
    {"player",   K::sprite,  14640, 7440,  450,   1590,  {},          A::team1Down},
    {"Shape4",   K::oval,    1920,  10440, 2535,  255,   {},          A::none,      true, true, {}, kHoop, 5},
    {"Shape1",   K::rectangle, 0,   5280,  15495, 135,   {},          A::none,      true, true, kWindowColour, kTitleTextColour, 1},
    {"Shape3",   K::circle,  6840,  4320,  1935,  2055,  {},          A::none,      true, true, kFieldColour, rgb(0, 64, 0), 1},
    {"Shape2",   K::circle,  6720,  4245,  2175,  2175,  {},          A::none,      true, true, kWindowColour, kTitleTextColour, 1},
}};
// clang-format on

// A sprite row without its figure, or a figure without its row, stops the build.
constexpr bool figuresMatchLayout() {
  int spriteRows = 0;
  for (const LayoutRow& row : kRows) {
    if (row.kind == LayoutKind::sprite) {
      ++spriteRows;
      // Names, not pointers, are compared: the sanitizers' null checks keep a pointer comparison
      // out of a constant expression.
      if (std::ranges::none_of(kFigures,
                               [&](const Figure* figure) { return figure->name == row.name; })) {
        return false;
      }
    }
  }
  return spriteRows == int(kFigures.size());
}
static_assert(figuresMatchLayout(), "the layout's sprite rows and the figures differ");

}  // namespace

Picture layoutPicture(LayoutArt art) {
  const PictureFile& file = kLayoutArt.at(size_t(art));
  return {int(art), file.widthPx, file.heightPx};
}

std::span<const LayoutRow> fieldLayout() {
  return kRows;
}

const LayoutRow& layoutRow(std::string_view name) {
  for (const LayoutRow& row : kRows) {
    if (row.name == name) {
      return row;
    }
  }
  throw std::out_of_range("no layout row " + std::string(name));
}

}  // namespace vantle
