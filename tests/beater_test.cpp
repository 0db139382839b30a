/*
 * Ticks the two beater modules in match scenes with scripted random numbers and checks where their
 * sprites go and what they show. The script is set before the first tick, so the test and not
 * chance decides the directions.
 */
#include <gtest/gtest.h>

#include "field/layout.h"
#include "match/match.h"
#include "scene.h"

namespace vantle {
namespace {

using testing::MatchScene;
using testing::place;

TEST(Beater, PatrolsInRunsOfTwentyFiveStepsShowingEachStepsPicture) {
  MatchScene scene;
  Beater& beater = scene.match.beatermodule;
  // Two values serve 26 ticks, as one is drawn at the start of a run: 0.6 lasts for ticks 1 to 25,
  // and 0.9 turns the 26th.
  scene.random.script({0.6f /* left */, 0.9f /* right */});
  for (int tick = 1; tick <= 25; ++tick) {
    beater.tick();
    EXPECT_EQ(beater.run().runSteps, tick);
  }
  // Twenty-five steps of 100 each: 4440 - 2500 = 1940.
  EXPECT_EQ(scene.field.beater.Left, 4440.0f - 2500);
  EXPECT_EQ(scene.field.beater.Picture, beater.pictures.entry(Direction::left));
  beater.tick();
  EXPECT_EQ(beater.run().runSteps, 1);
  EXPECT_EQ(scene.field.beater.Left, 4440.0f - 2400);
  EXPECT_EQ(scene.field.beater.Picture, beater.pictures.entry(Direction::right));
  EXPECT_EQ(scene.random.drawn, 2);
  // Stirred on every tick, unlike the draws above.
  EXPECT_EQ(scene.random.stirs, 26);
}

TEST(Beater, IsHeldInsideItsBox) {
  const struct {
    float r;
    float left, top, wantLeft, wantTop;
  } cases[] = {
      {0.3f, 1000, 8700, 1000, 8760}, {0.6f, 50, 1000, 0, 1000},      {0.0f, 1000, 0, 1000, 0},
      {0.9f, 13560, 0, 13560, 0},     {0.9f, 13500, 500, 13560, 500}, {0.1f, 0, 80, 0, 0},
  };
  // 0.3 steps down, and 8700 + 100 = 8800 is set back to 8760; 0.6 steps left, and 50 - 100 = -50
  // becomes 0.
  for (const auto& c : cases) {
    MatchScene scene;
    place(scene.field.oppbeater, c.left, c.top);
    scene.random.script({c.r});
    scene.match.oppbeatermodule.tick();
    EXPECT_EQ(scene.field.oppbeater.Left, c.wantLeft) << c.r;
    EXPECT_EQ(scene.field.oppbeater.Top, c.wantTop) << c.r;
  }
}

TEST(Beater, KeepsItsLayoutPictureUntilItsFirstStep) {
  MatchScene scene;
  EXPECT_EQ(scene.field.beater.Picture, layoutPicture(LayoutArt::team1Up));
  EXPECT_EQ(scene.field.oppbeater.Picture, layoutPicture(LayoutArt::team2Down));
}

}  // namespace
}  // namespace vantle
