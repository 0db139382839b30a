/*
 * Checks what the pombel's tick makes of the place it finds: a goal in a hoop at an end line, a
 * rebound elsewhere on that line, a clamp at the side lines. Cases put the pombel somewhere by
 * hand, run the module alone and read score, timers and place back from the field. No match is
 * loaded, so nothing else moves the pombel between two calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <sstream>
#include <utility>
#include <vector>

#include "balls/pombel.h"
#include "scene.h"

namespace vantle {
namespace {

using testing::place;

struct PombelScene : testing::Scene {
  Pombel pombelmodule{field};
};

TEST(Pombel, ScoresThroughAHoopAtAnEndLineAndReboundsElsewhere) {
  enum class End : uint8_t { none, bottom, top };
  // Tops at and beside the end lines, a twip and a float step away: the tests are on the float.
  const struct {
    float top;
    End end;
  } tops[] = {
      {10320, End::bottom}, {10500, End::bottom},
      {10319, End::none},   {std::nextafter(10320.0f, 0.0f), End::none},
      {0, End::top},        {-80, End::top},
      {1, End::none},       {std::nextafter(0.0f, 1.0f), End::none},
  };
  // Lefts at the edges of the three hoops, the same at both ends, and a twip and a float step
  // outside each edge.
  std::vector<std::pair<float, bool>> lefts{{5000, false}, {7560, true}};
  // Both edges belong to a hoop: 1920 and 3960 score, 1919 and 3961 rebound. The 20000 further
  // down only gives nextafter a direction beyond the last edge.
  for (const auto& [from, to] :
       {std::pair{1920.0f, 3960.0f}, {6480.0f, 8520.0f}, {10920.0f, 12960.0f}}) {
    lefts.insert(lefts.end(), {{from, true},
                               {from - 1, false},
                               {std::nextafter(from, 0.0f), false},
                               {to, true},
                               {to + 1, false},
                               {std::nextafter(to, 20000.0f), false}});
  }
  for (const auto& [top, end] : tops) {
    for (const auto& [left, inHoop] : lefts) {
      PombelScene scene;
      place(scene.field.pombel, left, top);
      scene.pombelmodule.tick();
      const bool goal = end != End::none && inHoop;
      // The goal is asked first, because a goal at either end goes to the centre spot. At
      // 1920,10500 Top becomes 5040 and team2 has 10; at 1919,10500 it is 9720 with no score.
      const float wantTop = goal ? 5040 : end == End::bottom ? 9720 : end == End::top ? 720 : top;
      // Nine digits tell neighbouring floats apart; the default six would print the float just
      // under 10320 as 10320.
      std::ostringstream at;
      at << std::setprecision(9) << left << "," << top;
      EXPECT_EQ(scene.field.team1.Text, goal && end == End::top ? "10" : "0") << at.str();
      EXPECT_EQ(scene.field.team2.Text, goal && end == End::bottom ? "10" : "0") << at.str();
      EXPECT_EQ(scene.field.pombel.Left, goal ? 7560 : left) << at.str();
      EXPECT_EQ(scene.field.pombel.Top, wantTop) << at.str();
    }
  }
}

TEST(Pombel, AGoalSwitchesOffOnlyTheTimerOfItsFlight) {
  for (const bool bottom : {true, false}) {
    PombelScene scene;
    scene.field.Timer2.Enabled = true;
    scene.field.Timer3.Enabled = true;
    // Left 7000 lies in the middle hoop, 6480 to 8520, so both ends give a goal.
    place(scene.field.pombel, 7000, bottom ? 10320 : 0);
    scene.pombelmodule.tick();
    EXPECT_EQ(scene.field.Timer2.Enabled, bottom);
    EXPECT_EQ(scene.field.Timer3.Enabled, !bottom);
  }
}

TEST(Pombel, ReboundsLeaveTheTimersAndShuttleInFrontOfTheLine) {
  PombelScene scene;
  scene.field.Timer3.Enabled = true;
  place(scene.field.pombel, 5000, 10320);
  // Left 5000 is between two hoops. Each rebound sets the pombel 600 before the line, and three
  // flights bring it back to exactly 10320 for the next round's tick.
  for (int round = 0; round < 3; ++round) {
    scene.pombelmodule.tick();
    EXPECT_EQ(scene.field.pombel.Top, 9720.0f);
    EXPECT_TRUE(scene.field.Timer3.Enabled);
    for (int flight = 0; flight < 3; ++flight) {
      scene.pombelmodule.flyDown();
    }
    EXPECT_EQ(scene.field.pombel.Top, 10320.0f);
  }

  scene.field.Timer3.Enabled = false;
  scene.field.Timer2.Enabled = true;
  place(scene.field.pombel, 5000, 1920);
  int flights = 0;
  // No tick runs in here, so no rebound interrupts the flight. After nine flights Top is 120, and
  // the tenth passes 0 and ends at -80.
  while (scene.field.pombel.Top > 0) {
    scene.pombelmodule.flyUp();
    ++flights;
  }
  EXPECT_EQ(flights, 10);
  EXPECT_EQ(scene.field.pombel.Top, -80.0f);
  scene.pombelmodule.tick();
  EXPECT_EQ(scene.field.pombel.Top, 720.0f);
  for (int flight = 0; flight < 4; ++flight) {
    scene.pombelmodule.flyUp();
  }
  EXPECT_EQ(scene.field.pombel.Top, -80.0f);
  scene.pombelmodule.tick();
  EXPECT_EQ(scene.field.pombel.Top, 720.0f);
  EXPECT_TRUE(scene.field.Timer2.Enabled);
  EXPECT_EQ(scene.field.team1.Text, "0");
}

TEST(Pombel, IsHeldBetweenTheSideLines) {
  // Top 5000 is far from both end lines, so only the side clamp can act. The last two rows lie one
  // float step outside and must land exactly on the limit.
  const struct {
    float left, want;
  } cases[] = {{-50, 0},
               {14700, 14640},
               {0, 0},
               {14640, 14640},
               {7000, 7000},
               {std::nextafter(0.0f, -1.0f), 0},
               {std::nextafter(14640.0f, 20000.0f), 14640}};
  for (const auto& c : cases) {
    PombelScene scene;
    place(scene.field.pombel, c.left, 5000);
    scene.pombelmodule.tick();
    EXPECT_EQ(scene.field.pombel.Left, c.want) << std::setprecision(9) << c.left;
    EXPECT_EQ(scene.field.pombel.Top, 5000.0f);
  }
}

}  // namespace
}  // namespace vantle
