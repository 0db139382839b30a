#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "field/pictures.h"
#include "platform/picture.h"

namespace vantle {

enum class LayoutKind : uint8_t { timer, textBox, label, sprite, oval, rectangle, circle };

// The picture of a layout art, with its size in pixels.
Picture layoutPicture(LayoutArt art);

struct Colour {
  enum class Source : uint8_t { none, rgb, window, titleText };
  Source source = Source::none;
  uint8_t r = 0, g = 0, b = 0;
};
inline constexpr Colour rgb(uint8_t r, uint8_t g, uint8_t b) {
  return {Colour::Source::rgb, r, g, b};
}
inline constexpr Colour kWindowColour{Colour::Source::window};
inline constexpr Colour kTitleTextColour{Colour::Source::titleText};

// One object of the field window, places and sizes in twips.
struct LayoutRow {
  std::string_view name;
  LayoutKind kind;
  int left = 0, top = 0, width = 0, height = 0;
  std::string_view text = {};       // text boxes and labels
  LayoutArt art = LayoutArt::none;  // sprites
  bool visible = true;
  bool enabled = true;  // text boxes; timers: on at load
  Colour fill = {};     // shapes; labels: text colour
  Colour border = {};
  int borderPx = 0;
};

// The field's own colour.
inline constexpr Colour kFieldColour = rgb(64, 64, 0);

namespace layout_rows {
using K = LayoutKind;
using A = LayoutArt;

inline constexpr Colour kHoop = rgb(192, 192, 0);
inline constexpr Colour kWhite = rgb(255, 255, 255);

// Front to back: where two overlap, the earlier row is drawn in front.
// clang-format off
inline constexpr auto kRows = std::to_array<LayoutRow>({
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
});
// clang-format on
}  // namespace layout_rows

// Every object of the field window, front to back.
inline constexpr std::span<const LayoutRow> fieldLayout() {
  return layout_rows::kRows;
}

// How far the field window's objects reach, right and down, in twips.
struct Extent {
  int width = 0, height = 0;
};
constexpr Extent layoutExtent() {
  Extent extent;
  for (const LayoutRow& row : layout_rows::kRows) {
    extent.width = std::max(extent.width, row.left + row.width);
    extent.height = std::max(extent.height, row.top + row.height);
  }
  return extent;
}

// The row of a name; a name that is none throws, and at compile time stops the build.
constexpr const LayoutRow& layoutRow(std::string_view name) {
  for (const LayoutRow& row : layout_rows::kRows) {
    if (row.name == name) {
      return row;
    }
  }
  throw std::out_of_range("no layout row " + std::string(name));
}

}  // namespace vantle
