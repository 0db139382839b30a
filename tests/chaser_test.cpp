/*
 * Runs the chaser modules tick by tick against scripted random draws and checks where sprites,
 * timers and module state end up. The expected numbers depend on the order inside a tick: a chaser
 * without the pombel takes a chasing step of 150 and tests for the pick-up, a holder tests for the
 * throw before its carry step of 200, and the krobbers' knock-back comes last. One tick can
 * therefore chase, take, carry and drop. The module keeps the state (holding, aim, step count),
 * the sprite in the field keeps the place, and Top grows downward.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>

#include "match/match.h"
#include "scene.h"

namespace vantle {
namespace {

using testing::place;

// Krobbers out of reach unless a test brings them near.
struct ChaserScene : testing::MatchScene {
  ChaserScene() : MatchScene(testing::Krobbers::parked) {}

  // The base class is built first, so match exists when these references bind. They name the
  // modules; the sprites that the modules move are field.chaser and field.oppchaser.
  Chaser& chaser = match.chasermodule;
  Chaser& oppchaser = match.oppchasermodule;
};

TEST(Chaser, StepsAlongTheLongerAxisWithTiesToTheHorizontal) {
  const struct {
    float left, top;  // chaser; the pombel lies at (5000, 5000)
    float wantLeft, wantTop;
    int16_t direction;
  } cases[] = {
      {5000, 5500, 5000, 5350, Direction::up},     // below
      {5000, 4000, 5000, 4150, Direction::down},   // above
      {5600, 5000, 5450, 5000, Direction::left},   // right of it
      {4000, 5000, 4150, 5000, Direction::right},  // left of it
      {4000, 4000, 4150, 4000, Direction::right},  // dx = dy: horizontal
      {6000, 6000, 5850, 6000, Direction::left},   // dx = dy: horizontal
  };
  // No row ends inside the pick-up window: the nearest is 5500 to 5350, still 350 below the pombel
  // where 200 is the limit. The places checked are thus the result of the 150 step alone, without
  // a jump or a carry step.
  for (const auto& c : cases) {
    ChaserScene scene;
    place(scene.field.pombel, 5000, 5000);
    place(scene.field.chaser, c.left, c.top);
    scene.random.script({0.5f});
    scene.chaser.tick();
    EXPECT_EQ(scene.chaser.runDirection, c.direction) << c.left << "," << c.top;
    EXPECT_EQ(scene.field.chaser.Left, c.wantLeft) << c.left << "," << c.top;
    EXPECT_EQ(scene.field.chaser.Top, c.wantTop) << c.left << "," << c.top;
  }
}

TEST(Chaser, OnThePombelStepsRightAndTakesItInTheSameTick) {
  ChaserScene scene;
  place(scene.field.pombel, 5000, 5000);
  place(scene.field.chaser, 5000, 5000);
  scene.random.script({0.5f});
  // With dx = dy = 0 the tie goes to the horizontal, and a pombel that is not to the left counts
  // as right: 5000 becomes 5150, which is within the 200 allowed for a pick-up.
  scene.chaser.tick();
  EXPECT_TRUE(scene.chaser.holding);
  // Aimed from 5150, where the pick-up test read it: 2530 / 200 rounds to 13.
  EXPECT_EQ(scene.chaser.sideSteps, 13);
  // The chasing step to 5150 plus the first carry step of 200, made in the same tick.
  EXPECT_EQ(scene.field.chaser.Left, 5350.0f);
}

TEST(Chaser, ShowsTheUpOrDownPictureOnlyForVerticalChasingSteps) {
  ChaserScene scene;
  place(scene.field.pombel, 5000, 7000);
  place(scene.field.chaser, 4000, 3000);
  scene.chaser.tick();
  EXPECT_EQ(scene.field.chaser.Picture, scene.chaser.pictures.entry(Direction::down));
  // Now 4000 to the left of the pombel but only 100 above it, so the longer axis is the horizontal
  // one.
  place(scene.field.chaser, 1000, 6900);
  scene.chaser.tick();  // right: the picture stays
  EXPECT_EQ(scene.field.chaser.Picture, scene.chaser.pictures.entry(Direction::down));
  // The pick-up test stirs the generator whether or not it succeeds, hence one stir a tick. A
  // number is drawn only when the pombel is taken, so nothing has to be scripted here.
  EXPECT_EQ(scene.random.stirs, 2);
  EXPECT_EQ(scene.random.drawn, 0);
}

TEST(Chaser, TakesThePombelInsideItsPickUpWindow) {
  // (v, h) = chaser minus pombel after the chasing step. The last row on whole-number places:
  // the pombel at Top 4799.6 is 4800, at Left 5500.5 is 5500.
  const struct {
    float v, h;
    bool taken;
  } cases[] = {{-500, -500, true}, {200, 200, true}, {-501, 0, false}, {0, -501, false},
               {201, 0, false},    {0, 201, false},  {0, 0, true},     {200.4f, -500.5f, true}};
  for (const auto& c : cases) {
    ChaserScene scene;
    // placeApart takes the vertical distance first, unlike place, which takes Left before Top. It
    // leaves the chaser at Top 5000, so 4900 below is the jump of 100 that comes with a pick-up.
    testing::placeApart(scene.field.chaser, scene.field.pombel, c.v, c.h);
    scene.random.script({0.5f});
    scene.chaser.checkPickUp();
    EXPECT_EQ(scene.chaser.holding, c.taken) << c.v << "," << c.h;
    EXPECT_EQ(scene.field.chaser.Top, c.taken ? 4900.0f : 5000.0f);
    EXPECT_EQ(scene.chaser.targetHoop, c.taken ? 2 : 0);
    EXPECT_EQ(scene.random.stirs, 1);
  }
}

TEST(Chaser, DrawsTheTargetHoopWithHalfTheChanceForTheMiddle) {
  const struct {
    float r;
    int16_t hoop;
  } cases[] = {{0.0f, 1}, {0.24f, 1}, {0.25f, 2}, {0.75f, 2}, {0.76f, 3}};
  // The hoop is the draw times 2 plus 1, rounded half to even: 0.24 gives 1.48 and hoop 1, 0.25
  // gives 1.5 and hoop 2, 0.75 gives 2.5 and again hoop 2, 0.76 gives 2.52 and hoop 3.
  for (const auto& c : cases) {
    ChaserScene scene;
    place(scene.field.chaser, 5000, 5000);
    place(scene.field.pombel, 5000, 5000);
    scene.random.script({c.r});
    scene.chaser.checkPickUp();
    EXPECT_EQ(scene.chaser.targetHoop, c.hoop) << c.r;
  }
}

TEST(Chaser, AimsWithSideStepsRoundedHalfToEven) {
  const struct {
    int distance;  // aim line minus the chaser's whole Left
    int16_t sideSteps, direction;
  } cases[] = {{100, 0, Direction::up},    {300, 2, Direction::right}, {500, 2, Direction::right},
               {700, 4, Direction::right}, {900, 4, Direction::right}, {0, 0, Direction::up},
               {-300, 2, Direction::left}, {-700, 4, Direction::left}};
  for (const auto& c : cases) {
    ChaserScene scene;
    place(scene.field.chaser, float(7680 - c.distance), 5000);
    // Holding with a hoop set is the state a pick-up leaves behind. The tick turns it into a
    // direction and a number of 200 steps, 500 / 200 = 2.5 giving 2 and 700 / 200 = 3.5 giving 4,
    // then clears targetHoop so that the aim is taken once per pick-up.
    scene.chaser.holding = true;
    scene.chaser.targetHoop = 2;
    scene.chaser.tick();
    EXPECT_EQ(scene.chaser.sideSteps, c.sideSteps) << c.distance;
    EXPECT_EQ(scene.chaser.runDirection, c.direction) << c.distance;
    EXPECT_EQ(scene.chaser.targetHoop, 0);
  }
}

TEST(Chaser, CarriesSidewaysThenUpAndThrowsFromItsLine) {
  ChaserScene scene;
  place(scene.field.chaser, 6830, 6100);
  place(scene.field.pombel, 7000, 6100);
  scene.random.script({0.5f /* middle hoop */});

  scene.chaser.tick();  // step right to 6980, take it 700 short of 7680, jump to 6000
  EXPECT_EQ(scene.chaser.sideSteps, 4);
  EXPECT_EQ(scene.field.chaser.Left, 7180.0f);
  EXPECT_EQ(scene.field.chaser.Top, 6000.0f);
  EXPECT_EQ(scene.field.pombel.Left, 7180.0f);
  EXPECT_EQ(scene.field.pombel.Top, 6000.0f);
  EXPECT_EQ(scene.field.chaser.Picture, scene.chaser.pictures.entry(Direction::up));
  // Three more side steps of 200 use up the four: 7180, 7380, 7580, 7780. Rounding 3.5 up to 4 is
  // why the run ends beyond 7680.
  for (int tick = 2; tick <= 4; ++tick) {
    scene.chaser.tick();
  }
  EXPECT_EQ(scene.field.chaser.Left, 7780.0f);  // 100 past the aim line
  EXPECT_EQ(scene.chaser.carryCount, 4);
  // With the side steps spent, the fifth carry step turns upward, from 6000 to 5800.
  scene.chaser.tick();
  EXPECT_EQ(scene.chaser.runDirection, Direction::up);
  EXPECT_EQ(scene.field.chaser.Top, 5800.0f);
  // Twenty more steps of 200 take the carry from 5800 to 1800, passing the throw line at 1920 on
  // the way.
  for (int tick = 6; tick <= 25; ++tick) {
    scene.chaser.tick();
  }
  EXPECT_EQ(scene.field.pombel.Top, 1800.0f);  // left above the line
  // The clamp matters because the user's throw test asks for exactly 1920; steps from 2000 to 1800
  // would never meet it.
  EXPECT_EQ(scene.field.chaser.Top, 1920.0f);  // clamped onto it
  // The throw test ran before this tick's step, when Top was still 2000, so the throw has to wait
  // for the next tick.
  EXPECT_TRUE(scene.chaser.holding);
  EXPECT_FALSE(scene.field.Timer2.Enabled);

  // Switched on by hand to show that the user's throw stops a flight the other way as well as
  // starting its own on Timer2.
  scene.field.Timer3.Enabled = true;
  scene.chaser.tick();  // throws
  EXPECT_FALSE(scene.chaser.holding);
  EXPECT_EQ(scene.field.chaser.Top, 3000.0f);
  EXPECT_EQ(scene.field.chaser.Left, 7780.0f);
  EXPECT_EQ(scene.chaser.carryCount, 0);
  EXPECT_TRUE(scene.field.Timer2.Enabled);
  EXPECT_FALSE(scene.field.Timer3.Enabled);
  EXPECT_EQ(scene.field.pombel.Top, 1800.0f);
  EXPECT_EQ(scene.field.pombel.Left, 7780.0f);
  EXPECT_EQ(scene.random.stirs, 1);
}

TEST(Chaser, ThrowsInThePickUpTickWhenTheJumpReachesItsLine) {
  const struct {
    bool user;
    float chaserTop, pombelTop;
    float thrownTop;
  } cases[] = {{true, 2170, 2000, 3000}, {false, 7610, 7800, 6000}};
  // Both rows land on the line through the pick-up itself. The user goes up from 2170 to 2020 and
  // jumps 100 to 1920; the opponent goes down from 7610 to 7760 and jumps up 100 to 7660. The
  // opponent's chasing step shows the down picture, so finding the up picture afterwards points to
  // the pick-up.
  for (const auto& c : cases) {
    ChaserScene scene;
    Chaser& module = c.user ? scene.chaser : scene.oppchaser;
    Sprite& sprite = c.user ? scene.field.chaser : scene.field.oppchaser;
    place(sprite, 5000, c.chaserTop);
    place(scene.field.pombel, 5000, c.pombelTop);
    scene.random.script({0.5f});
    module.tick();
    EXPECT_FALSE(module.holding);
    EXPECT_EQ(sprite.Top, c.thrownTop);
    EXPECT_EQ(scene.field.pombel.Top, c.pombelTop);  // flies from where it was taken
    EXPECT_EQ(scene.field.Timer2.Enabled, c.user);
    EXPECT_EQ(scene.field.Timer3.Enabled, !c.user);
    EXPECT_EQ(sprite.Picture, module.pictures.entry(Direction::up));  // the pick-up's
  }
}

TEST(Chaser, ThrowsOnlyOnTheExactLineForTheUserAndAtOrPastItForTheOpponents) {
  // The test is on the float: below the line, and a float step either side of it, no throw.
  const struct {
    bool user;
    float top;
    bool throws;
  } cases[] = {{true, 1920, true},
               {true, 1921, false},
               {true, 2000, false},
               {false, 7660, true},
               {false, 7680, true},
               {false, 7659, false},
               {true, 1919, false},
               {true, std::nextafter(1920.0f, 0.0f), false},
               {true, std::nextafter(1920.0f, 2000.0f), false},
               {false, std::nextafter(7660.0f, 0.0f), false}};
  for (const auto& c : cases) {
    ChaserScene scene;
    Chaser& module = c.user ? scene.chaser : scene.oppchaser;
    Sprite& sprite = c.user ? scene.field.chaser : scene.field.oppchaser;
    place(sprite, 5000, c.top);
    place(scene.field.pombel, 5000, c.top);
    // Setting the carrying state by hand skips the pick-up and its jump, so Top is still exactly
    // the row's value when the throw test reads it. The unfinished side steps show that the test
    // looks at the height alone.
    module.holding = true;
    module.sideSteps = 3;
    module.runDirection = Direction::left;  // mid-way through the sideways run
    module.tick();
    EXPECT_EQ(module.holding, !c.throws) << c.user << " " << std::setprecision(9) << c.top;
  }
}

TEST(Chaser, IsKnockedBackByEachKrobberAndDropsThePombel) {
  ChaserScene scene;
  place(scene.field.chaser, 5000, 5150);
  place(scene.field.pombel, 5000, 5000);
  place(scene.field.krobber, 5000, 5000);
  place(scene.field.krobber2, 5000, 6000);  // in reach only after the first knock-back
  scene.random.script({0.5f});
  scene.chaser.tick();  // up 150, takes it, jumps to 4900, carries it right to 5200
  EXPECT_FALSE(scene.chaser.holding);
  EXPECT_EQ(scene.chaser.carryCount, 1);
  EXPECT_EQ(scene.field.pombel.Left, 5200.0f);  // where the carry step put it
  EXPECT_EQ(scene.field.pombel.Top, 4900.0f);
  // The krobbers are tested one after the other against the current place: the first moves the
  // chaser from 4900 to 5300, which brings it within reach of the second, and that one moves it on
  // to 5700. The pombel stays behind at 4900.
  EXPECT_EQ(scene.field.chaser.Top, 4900.0f + 800);
}

TEST(Chaser, FromTheLayoutStepsUpAndIsKnockedBackByTheKrobberItStartsOn) {
  testing::MatchScene scene;
  scene.match.chasermodule.tick();
  // Starting at 6840, the step up gives 6690 and the knock-back of 400 gives 7090. Nothing is
  // scripted, since the pombel is too far away for a draw.
  EXPECT_EQ(scene.field.chaser.Top, 6840.0f - 150 + 400);
  EXPECT_EQ(scene.field.chaser.Left, 7680.0f);
  EXPECT_EQ(scene.field.chaser.Picture, scene.match.chasermodule.pictures.entry(Direction::up));
}

TEST(Chaser, KeepsAPombelTakenInFlightFlyingAndBothCanHoldIt) {
  ChaserScene scene;
  scene.field.Timer3.Enabled = true;
  place(scene.field.pombel, 5000, 5000);
  place(scene.field.chaser, 5000, 5150);
  place(scene.field.oppchaser, 5000, 4850);
  scene.random.script({0.5f, 0.5f});
  // The user's chaser takes the pombel and carries it to (5200, 4900). The other then steps right
  // to 5150, is within 50 of it on both axes and takes it too, as a pick-up does not ask whether
  // someone already holds it. The pombel ends up with whoever carried it last, and the flight
  // timer is left alone.
  scene.chaser.tick();
  scene.oppchaser.tick();
  EXPECT_TRUE(scene.chaser.holding);
  EXPECT_TRUE(scene.oppchaser.holding);
  EXPECT_TRUE(scene.field.Timer3.Enabled);
  EXPECT_EQ(scene.field.pombel.Left, scene.field.oppchaser.Left);
  EXPECT_EQ(scene.field.pombel.Top, scene.field.oppchaser.Top);
}

TEST(Chaser, CountsCarryStepsUntilAThrowAndStopsAtTheLargestCount) {
  ChaserScene scene;
  place(scene.field.chaser, 5000, 5000);
  place(scene.field.pombel, 5000, 5000);
  scene.chaser.holding = true;
  // A carry step normally adds one. At the largest 16-bit value the count has to stay put while
  // the carrying itself goes on.
  scene.chaser.carryCount = INT16_MAX;
  scene.chaser.runDirection = Direction::up;
  scene.chaser.tick();
  EXPECT_EQ(scene.chaser.carryCount, INT16_MAX);
  EXPECT_TRUE(scene.chaser.holding);
}

}  // namespace
}  // namespace vantle
