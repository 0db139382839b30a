/*
 * Checks what a keeper does in its tick: slide 75 toward the pombel, save it if it is close, then
 * jump 400 away from a krobber in reach. The save comes before the jump, and both use the place
 * reached by the slide. Distances are keeper minus target, each place rounded to a whole number
 * first. The two keepers share the slide and the dodge window, but their save windows differ in
 * height.
 */
#include <gtest/gtest.h>

#include "match/match.h"
#include "scene.h"

namespace vantle {
namespace {

using testing::Krobbers;
using testing::MatchScene;
using testing::place;

TEST(Keeper, SlidesTowardThePombelAndTurnsOnlyWhenItSlides) {
  const struct {
    float keeperLeft, pombelLeft, wantLeft;
    int16_t entry;  // none: still the layout picture
  } cases[] = {
      {5000, 5001, 5075, Direction::right}, {5000, 4999, 4925, Direction::left},
      {5000, 5000, 5000, Direction::none},  {13500, 14000, 13560, Direction::right},
      {30, 0, 0, Direction::left},
  };
  // The slide is held between 0 and 13560: from 13500 a full step would reach 13575, and from 30
  // it would reach -45. With the pombel straight above there is neither a slide nor a turn.
  // Direction::none has to be zero for the choice of expected picture below.
  for (const auto& c : cases) {
    MatchScene scene(Krobbers::parked);
    scene.field.keeper.Left = c.keeperLeft;
    place(scene.field.pombel, c.pombelLeft, 5040);
    const Picture before = scene.field.keeper.Picture;
    scene.match.keepermodule.tick();
    EXPECT_EQ(scene.field.keeper.Left, c.wantLeft) << c.keeperLeft << "->" << c.pombelLeft;
    EXPECT_EQ(scene.field.keeper.Picture,
              c.entry ? scene.match.keepermodule.pictures.entry(c.entry) : before);
  }
}

TEST(Keeper, NeverSettlesUnderAPombelOffItsStepGrid) {
  MatchScene scene(Krobbers::parked);
  scene.field.oppkeeper.Left = 7000;
  place(scene.field.pombel, 7100, 5040);
  const float expected[] = {7075, 7150, 7075, 7150};
  // The pombel at 7100 lies between two stops of the 75 grid, so the keeper passes it at 7150,
  // comes back to 7075 and goes on swinging. It moves the full 75 even when less would do.
  for (const float want : expected) {
    scene.match.oppkeepermodule.tick();
    EXPECT_EQ(scene.field.oppkeeper.Left, want);
  }
  EXPECT_EQ(scene.field.oppkeeper.Picture,
            scene.match.oppkeepermodule.pictures.entry(Direction::right));
}

TEST(Keeper, SavesInTheWindowOfItsTwin) {
  // (dT, dL) = keeper minus pombel, after this tick's slide. The last two rows on whole-number
  // places: the pombel at Top 9519.6 is 9520, at Left 4899.5 is 4900.
  const struct {
    bool user;
    float dTop, dLeft;
    bool saved;
  } cases[] = {
      {true, -120, 0, true},   {true, -121, 0, false},   {true, 200, 0, true},
      {true, 201, 0, false},   {true, 0, 100, true},     {true, 0, 101, false},
      {true, 0, -1320, true},  {true, 0, -1321, false},  {false, -200, 0, true},
      {false, -201, 0, false}, {false, 200, 0, true},    {false, 201, 0, false},
      {false, 0, -1320, true}, {false, 0, -1321, false}, {false, 0, 100, true},
      {false, 0, 101, false},  {true, 200.4f, 0, true},  {true, 0, 100.5f, true},
  };
  for (const auto& c : cases) {
    MatchScene scene(Krobbers::parked);
    Sprite& keeper = c.user ? scene.field.keeper : scene.field.oppkeeper;
    Keeper& module = c.user ? scene.match.keepermodule : scene.match.oppkeepermodule;
    scene.field.Timer2.Enabled = true;
    scene.field.Timer3.Enabled = true;
    // The keeper slides 75 toward the pombel first; start it so that it ends at 5000.
    const float pombelLeft = 5000 - c.dLeft;
    // For dLeft = -1320 the pombel is at 6320, so the keeper starts at 4925 and slides right to
    // 5000. For dLeft = 100 the pombel is at 4900 and the start is 5075.
    keeper.Left = pombelLeft > 5000 ? 4925 : pombelLeft < 5000 ? 5075 : 5000;
    place(scene.field.pombel, pombelLeft, keeper.Top - c.dTop);
    module.tick();
    EXPECT_EQ(keeper.Left, 5000.0f);
    // A save puts the pombel back on (7560, 5040) and stops both flights. No row places its pombel
    // at Left 7560, so finding it there can only come from a save.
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
    MatchScene scene(Krobbers::parked);
    scene.field.keeper.Left = 13560;
    scene.field.pombel.Left = 13560;  // no slide
    if (c.first) {
      // h = -200, still in reach after a jump of 400
      place(scene.field.krobber, 13560 + 200, scene.field.keeper.Top);
    }
    if (c.second) {
      // 600 to the right is in reach from the start, as the window goes to 1000 on that side, and
      // still is after a jump right, when 200 are left.
      place(scene.field.krobber2, 13560 + 600, scene.field.keeper.Top);
    }
    scene.match.keepermodule.tick();
    // The jump is not held to the slide's limit of 13560, hence 13960. With both krobbers near,
    // +400 and -400 cancel out.
    EXPECT_EQ(scene.field.keeper.Left, c.wantLeft) << c.first << c.second;
  }
}

TEST(Keeper, JumpsFromEitherKrobberOnlyInsideItsDodgeWindow) {
  // (dT, dL) = keeper minus krobber. The last row on whole-number places: the krobber at Top
  // 4799.6 is 4800, at Left 4799.5 is 4800.
  const struct {
    float dTop, dLeft;
    bool inside;
  } cases[] = {
      {-500, 0, true}, {-501, 0, false}, {200, 0, true},
      {201, 0, false}, {0, -1000, true}, {0, -1001, false},
      {0, 200, true},  {0, 201, false},  {200.4f, 200.5f, true},
  };
  for (const bool user : {true, false}) {
    for (const bool second : {false, true}) {
      for (const auto& c : cases) {
        MatchScene scene(Krobbers::parked);
        Sprite& keeper = user ? scene.field.keeper : scene.field.oppkeeper;
        // Calling dodgeKrobbers directly leaves out the slide and the save, so Left changes only
        // through a jump. The krobber that is not placed stays parked, which keeps the second jump
        // out of the result.
        testing::placeApart(keeper, second ? scene.field.krobber2 : scene.field.krobber, c.dTop,
                            c.dLeft);
        (user ? scene.match.keepermodule : scene.match.oppkeepermodule).dodgeKrobbers();
        EXPECT_EQ(keeper.Left, !c.inside ? 5000.0f
                               : second  ? 4600.0f
                                         : 5400.0f)
            << (user ? "keeper " : "oppkeeper ") << (second ? "krobber2 " : "krobber ") << c.dTop
            << "," << c.dLeft;
        EXPECT_EQ(keeper.Top, 5000.0f);
      }
    }
  }
}

TEST(Keeper, SavesFromWhereItStoodBeforeAJump) {
  MatchScene scene(Krobbers::parked);
  scene.field.keeper.Left = 5000;
  place(scene.field.pombel, 5000, scene.field.keeper.Top);
  place(scene.field.krobber, 5000, scene.field.keeper.Top);
  // After the jump the keeper would be 400 right of the pombel, beyond the 100 that a save allows.
  // The pombel can go back to 7560 only if the save was tested first, at 5000.
  scene.match.keepermodule.tick();
  EXPECT_EQ(scene.field.pombel.Left, 7560.0f);
  EXPECT_EQ(scene.field.keeper.Left, 5400.0f);
}

}  // namespace
}  // namespace vantle
