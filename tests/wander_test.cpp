#include <gtest/gtest.h>

#include "balls/wandering_ball.h"
#include "scene.h"

namespace vantle {
namespace {

using testing::place;
using testing::Scene;

TEST(WanderingBall, DrawsOnTheFirstTickAndAgainOnTheSixteenth) {
  Scene scene;
  WanderingBall glisp{scene.field, figures::glisp};
  glisp.init();
  scene.random.script({0.5f /* right */, 0.0f /* up */});
  for (int tick = 1; tick <= 15; ++tick) {
    glisp.tick();
    EXPECT_EQ(glisp.run().runSteps, tick);
    EXPECT_EQ(scene.random.drawn, 1) << "tick " << tick;
  }
  EXPECT_EQ(scene.field.glisp.Left, 7680.0f + 15 * 150);
  EXPECT_EQ(scene.field.glisp.Top, 5280.0f);
  glisp.tick();
  EXPECT_EQ(scene.random.drawn, 2);
  EXPECT_EQ(glisp.run().runDirection, Direction::up);
  EXPECT_EQ(glisp.run().runSteps, 1);
  EXPECT_EQ(scene.field.glisp.Top, 5280.0f - 150);
  EXPECT_EQ(scene.random.stirs, 16);  // one stir a tick, draw or not
}

TEST(WanderingBall, IsHeldInsideItsBox) {
  const struct {
    float r;  // the direction drawn
    float left, top;
    float wantLeft, wantTop;
  } cases[] = {
      {0.0f, 500, 100, 500, 0},             // up from 100: -50 held at 0
      {0.5f, 14880 - 80, 500, 14880, 500},  // right past the bound
      {0.35f, 100, 500, 0, 500},            // left (3) past 0
      {0.99f, 14800, 9900, 14880, 9960},    // down-right into the corner
      {0.85f, 14880, 0, 14880, 0},          // up-right pressed into the corner stays
      {0.45f, 1000, 9960, 1150, 9960},      // right along the bottom bound stays on it
      {0.6f, 0, 3000, 0, 2850},             // up-left slides along the left edge
  };
  for (const auto& c : cases) {
    Scene scene;
    place(scene.field.krobber, c.left, c.top);
    WanderingBall krobber{scene.field, figures::krobber};
    scene.random.script({c.r});
    krobber.tick();
    EXPECT_EQ(scene.field.krobber.Left, c.wantLeft) << "r=" << c.r;
    EXPECT_EQ(scene.field.krobber.Top, c.wantTop) << "r=" << c.r;
  }
}

TEST(WanderingBall, EachKrobberRunsOnItsOwnState) {
  Scene scene;
  WanderingBall first{scene.field, figures::krobber};
  WanderingBall second{scene.field, figures::krobber2};
  first.init();
  second.init();
  // Both draw on tick 1, then neither draws until its own run of 15 ends.
  scene.random.script({0.5f /* right */, 0.2f /* down */, 0.0f /* up */, 0.3f /* left */});
  for (int tick = 1; tick <= 16; ++tick) {
    first.tick();
    second.tick();
  }
  EXPECT_EQ(scene.random.drawn, 4);
  EXPECT_EQ(first.run().runDirection, Direction::up);
  EXPECT_EQ(second.run().runDirection, Direction::left);
  EXPECT_EQ(scene.field.krobber.Left, 7680.0f + 15 * 150);
  EXPECT_EQ(scene.field.krobber.Top, 6840.0f - 150);
  EXPECT_EQ(scene.field.krobber2.Top, 3960.0f + 15 * 150);
  EXPECT_EQ(scene.field.krobber2.Left, 10080.0f - 150);
}

}  // namespace
}  // namespace vantle
