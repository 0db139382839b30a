#include <gtest/gtest.h>

#include "balls/pombel.h"
#include "scene.h"

namespace vantle {
namespace {

using testing::place;

struct PombelScene : testing::Scene {
  Pombel pombelmodule{field};
};

TEST(Pombel, ScoresThroughAHoopAtAnEndLineAndReboundsElsewhere) {
  const struct {
    float left, top;
    const char *team1, *team2;
    float wantLeft, wantTop;
  } cases[] = {
      // Bottom end: a goal for the opponents.
      {1920, 10320, "0", "10", 7560, 5040},
      {3960, 10320, "0", "10", 7560, 5040},
      {6480, 10500, "0", "10", 7560, 5040},
      {8520, 10320, "0", "10", 7560, 5040},
      {10920, 10320, "0", "10", 7560, 5040},
      {12960, 10320, "0", "10", 7560, 5040},
      {1919, 10320, "0", "0", 1919, 9720},
      {3961, 10320, "0", "0", 3961, 9720},
      {6479, 10320, "0", "0", 6479, 9720},
      {8521, 10320, "0", "0", 8521, 9720},
      {10919, 10320, "0", "0", 10919, 9720},
      {12961, 10320, "0", "0", 12961, 9720},
      {5000, 10320, "0", "0", 5000, 9720},
      {7560, 10319, "0", "0", 7560, 10319},
      // Top end: a goal for the user's team.
      {1920, 0, "10", "0", 7560, 5040},
      {12960, -80, "10", "0", 7560, 5040},
      {1919, 0, "0", "0", 1919, 720},
      {12961, -80, "0", "0", 12961, 720},
      {7560, 1, "0", "0", 7560, 1},
  };
  for (const auto& c : cases) {
    PombelScene scene;
    place(scene.field.pombel, c.left, c.top);
    scene.pombelmodule.tick();
    EXPECT_EQ(scene.field.team1.Text, c.team1) << c.left << "," << c.top;
    EXPECT_EQ(scene.field.team2.Text, c.team2) << c.left << "," << c.top;
    EXPECT_EQ(scene.field.pombel.Left, c.wantLeft) << c.left << "," << c.top;
    EXPECT_EQ(scene.field.pombel.Top, c.wantTop) << c.left << "," << c.top;
  }
}

TEST(Pombel, AGoalSwitchesOffOnlyTheTimerOfItsFlight) {
  for (const bool bottom : {true, false}) {
    PombelScene scene;
    scene.field.Timer2.Enabled = true;
    scene.field.Timer3.Enabled = true;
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
  const struct {
    float left, want;
  } cases[] = {{-50, 0}, {14700, 14640}, {0, 0}, {14640, 14640}, {7000, 7000}};
  for (const auto& c : cases) {
    PombelScene scene;
    place(scene.field.pombel, c.left, 5000);
    scene.pombelmodule.tick();
    EXPECT_EQ(scene.field.pombel.Left, c.want) << c.left;
    EXPECT_EQ(scene.field.pombel.Top, 5000.0f);
  }
}

}  // namespace
}  // namespace vantle
