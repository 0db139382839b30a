#pragma once

#include <array>
#include <cstdint>
#include <span>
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

// Every object of the field window, front to back.
std::span<const LayoutRow> fieldLayout();
const LayoutRow& layoutRow(std::string_view name);

// The field's own colour.
inline constexpr Colour kFieldColour = rgb(64, 64, 0);

}  // namespace vantle
