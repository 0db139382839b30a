#include <gtest/gtest.h>

#include "match/match.h"
#include "scene.h"

namespace vantle {
namespace {

struct KeeperScene : testing::Scene {
  KeeperScene() {
    match.load();
    // Krobbers far away unless a test brings them near.
    field.krobber.Left = field.krobber2.Left = 0;
    field.krobber.Top = field.krobber2.Top = 5000;
  }
  Match match{field};
};

TEST(Keeper, SlidesTowardThePombelAndTurnsOnlyWhenItSlides) {
  const struct {
    float keeperLeft, pombelLeft, wantLeft;
    int16_t entry;  // 0: still the layout picture
  } cases[] = {
      {5000, 5001, 5075, 4},    {5000, 4999, 4925, 3}, {5000, 5000, 5000, 0},
      {13500, 14000, 13560, 4}, {30, 0, 0, 3},
  };
  for (const auto& c : cases) {
    KeeperScene scene;
    scene.field.keeper.Left = c.keeperLeft;
    scene.field.pombel.Left = c.pombelLeft;
    scene.field.pombel.Top = 5040;
    const Picture before = scene.field.keeper.Picture;
    scene.match.keepermodule.tick();
    EXPECT_EQ(scene.field.keeper.Left, c.wantLeft) << c.keeperLeft << "->" << c.pombelLeft;
    EXPECT_EQ(scene.field.keeper.Picture,
              c.entry ? scene.match.keepermodule.pictures.entry(c.entry) : before);
  }
}

TEST(Keeper, NeverSettlesUnderAPombelOffItsStepGrid) {
  KeeperScene scene;
  scene.field.oppkeeper.Left = 7000;
  scene.field.pombel.Left = 7100;
  scene.field.pombel.Top = 5040;
  const float expected[] = {7075, 7150, 7075, 7150};
  for (const float want : expected) {
    scene.match.oppkeepermodule.tick();
    EXPECT_EQ(scene.field.oppkeeper.Left, want);
  }
  EXPECT_EQ(scene.field.oppkeeper.Picture, scene.match.oppkeepermodule.pictures.entry(4));
}

TEST(Keeper, SavesInTheWindowOfItsTwin) {
  // (dT, dL) = keeper minus pombel, after this tick's slide.
  const struct {
    bool user;
    int dTop, dLeft;
    bool saved;
  } cases[] = {
      {true, -120, 0, true},   {true, -121, 0, false},  {true, 200, 0, true},
      {true, 201, 0, false},   {true, 0, 100, true},    {true, 0, 101, false},
      {true, 0, -1320, true},  {true, 0, -1321, false}, {false, -200, 0, true},
      {false, -201, 0, false}, {false, 200, 0, true},   {false, 201, 0, false},
      {false, 0, -1320, true}, {false, 0, 101, false},
  };
  for (const auto& c : cases) {
    KeeperScene scene;
    Sprite& keeper = c.user ? scene.field.keeper : scene.field.oppkeeper;
    Keeper& module = c.user ? scene.match.keepermodule : scene.match.oppkeepermodule;
    scene.field.Timer2.Enabled = true;
    scene.field.Timer3.Enabled = true;
    // The keeper slides 75 toward the pombel first; start it so that it ends at 5000.
    const float pombelLeft = float(5000 - c.dLeft);
    keeper.Left = pombelLeft > 5000 ? 4925 : pombelLeft < 5000 ? 5075 : 5000;
    scene.field.pombel.Left = pombelLeft;
    scene.field.pombel.Top = keeper.Top - float(c.dTop);
    module.tick();
    EXPECT_EQ(keeper.Left, 5000.0f);
    EXPECT_EQ(scene.field.pombel.Left == 7560 && scene.field.pombel.Top == 5040, c.saved)
        << (c.user ? "keeper " : "oppkeeper ") << c.dTop << "," << c.dLeft;
    EXPECT_EQ(scene.field.Timer2.Enabled, !c.saved);
    EXPECT_EQ(scene.field.Timer3.Enabled, !c.saved);
  }
}

TEST(Keeper, JumpsRightFromTheFirstKrobberAndLeftFromTheSecond) {
  const struct {
    bool first, second;
    float wantLeft;
  } cases[] = {{true, false, 13960}, {false, true, 13160}, {true, true, 13560}};
  for (const auto& c : cases) {
    KeeperScene scene;
    scene.field.keeper.Left = 13560;
    scene.field.pombel.Left = 13560;  // no slide
    if (c.first) {
      scene.field.krobber.Left = 13560 + 200;  // h = -200, still in reach after a jump of 400
      scene.field.krobber.Top = scene.field.keeper.Top;
    }
    if (c.second) {
      scene.field.krobber2.Left = 13560 + 600;
      scene.field.krobber2.Top = scene.field.keeper.Top;
    }
    scene.match.keepermodule.tick();
    EXPECT_EQ(scene.field.keeper.Left, c.wantLeft) << c.first << c.second;
  }
}

TEST(Keeper, SavesFromWhereItStoodBeforeAJump) {
  KeeperScene scene;
  scene.field.keeper.Left = 5000;
  scene.field.pombel.Left = 5000;
  scene.field.pombel.Top = scene.field.keeper.Top;
  scene.field.krobber.Left = 5000;
  scene.field.krobber.Top = scene.field.keeper.Top;
  scene.match.keepermodule.tick();
  EXPECT_EQ(scene.field.pombel.Left, 7560.0f);
  EXPECT_EQ(scene.field.keeper.Left, 5400.0f);
}

}  // namespace
}  // namespace vantle
