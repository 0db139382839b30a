#include "field/sprite.h"

#include <array>

namespace vantle {

void Sprite::show(const vantle::Picture& picture) {
  Picture = picture;
  if (picture.id != 0) {
    Width = picture.widthPx * kTwipsPerPixel;
    Height = picture.heightPx * kTwipsPerPixel;
  }
}

namespace {

struct Heading {
  int8_t top, left;
};

// Indexed by direction: none, up, down, left, right, up-left, down-left, up-right, down-right.
constexpr std::array<Heading, 9> kHeadings{{
    {0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};

}  // namespace

void step(Sprite& sprite, int16_t direction, float distance) {
  const Heading heading = kHeadings.at(size_t(direction));
  if (heading.top != 0) {
    sprite.Top = sprite.Top + float(heading.top) * distance;
  }
  if (heading.left != 0) {
    sprite.Left = sprite.Left + float(heading.left) * distance;
  }
}

}  // namespace vantle
