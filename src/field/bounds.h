#pragma once

#include <cstdint>

#include "field/sprite.h"
#include "platform/whole_number.h"

namespace vantle {

// Bounds of one float place, both included; holding compares strictly, low bound first.
struct Range {
  float from, to;

  void hold(float& place) const {
    if (place < from) {
      place = from;
    }
    if (place > to) {
      place = to;
    }
  }
  bool contains(float place) const { return from <= place && place <= to; }
};

// The box a sprite's top-left corner is held in.
struct Box {
  Range top, left;

  void hold(Sprite& sprite) const {
    top.hold(sprite.Top);
    left.hold(sprite.Left);
  }
};

// A window on the differences (own place minus other's) between two figures, bounds included.
struct Window {
  int16_t fromTop, toTop, fromLeft, toLeft;

  bool contains(int16_t dTop, int16_t dLeft) const {
    return fromTop <= dTop && dTop <= toTop && fromLeft <= dLeft && dLeft <= toLeft;
  }
  // Whether other lies in own's window, the differences taken on whole-number places.
  bool reaches(const Sprite& own, const Sprite& other) const {
    return contains(wholeDifference(own.Top, other.Top), wholeDifference(own.Left, other.Left));
  }
  // The same window with the sideways difference taken as a real number.
  bool containsRealLeft(int16_t dTop, float dLeft) const {
    return fromTop <= dTop && dTop <= toTop && float(fromLeft) <= dLeft && dLeft <= float(toLeft);
  }
};

}  // namespace vantle
