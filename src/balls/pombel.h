#pragma once

#include "field/bounds.h"
#include "field/field.h"
#include "field/layout.h"

namespace vantle {

// The scoring ball's flight between ticks, and its goals, rebounds and side lines on the tick.
class Pombel {
 public:
  static constexpr float kFlightStep = 200;
  static constexpr float kBottomLine = 10320;
  static constexpr float kTopLine = 0;
  static constexpr float kBottomRebound = 9720;
  static constexpr float kTopRebound = 720;
  static constexpr Range kHoops[] = {{1920, 3960}, {6480, 8520}, {10920, 12960}};
  static constexpr Range kSideLines{0, 14640};
  // The centre spot is where the pombel starts.
  static constexpr float kCentreTop = float(layoutRow("pombel").top);
  static constexpr float kCentreLeft = float(layoutRow("pombel").left);
  static constexpr double kGoalPoints = 10;

  explicit Pombel(Field& field) : field_(field) {}

  // The flight events, up and down.
  void flyUp() { field_.pombel.Top = field_.pombel.Top - kFlightStep; }
  void flyDown() { field_.pombel.Top = field_.pombel.Top + kFlightStep; }

  void tick();

  // Puts the pombel on the centre spot, Top first.
  static void toCentreSpot(Sprite& pombel);

 private:
  static bool inHoop(float left);

  Field& field_;
};

}  // namespace vantle
