/*
 * Checks the player's seeker, moved by keys, and the opponents' seeker, which moves by random
 * draws, in a loaded match. Cases set sprites by hand and then call a key press, a module's tick
 * or its catch check alone, so that only the wanted step runs. Results are read from the field,
 * and the messages from the recording services. Both seekers compare whole-number places with the
 * glisp's, each in a window of its own.
 */
#include <gtest/gtest.h>

#include "match/match.h"
#include "scene.h"

namespace vantle {
namespace {

using testing::MatchScene;
using testing::place;
using testing::placeApart;

// The step comes first and the clamp after it: down from 8720 gives 8790, which is held at 8760,
// and left from 30 gives -40, held at 0. A key pressed at the edge still turns the picture.
TEST(PlayerSeeker, ArrowKeysMoveSeventyTurnAndClamp) {
  const struct {
    int key;
    float left, top;  // before
    float wantLeft, wantTop;
    int16_t entry;
  } cases[] = {
      {Match::kKeyUp, 5000, 5000, 5000, 4930, Direction::up},
      {Match::kKeyDown, 5000, 5000, 5000, 5070, Direction::down},
      {Match::kKeyLeft, 5000, 5000, 4930, 5000, Direction::left},
      {Match::kKeyRight, 5000, 5000, 5070, 5000, Direction::right},
      {Match::kKeyUp, 5000, 0, 5000, 0, Direction::up},
      {Match::kKeyRight, 13560, 5000, 13560, 5000, Direction::right},
      {Match::kKeyDown, 5000, 8720, 5000, 8760, Direction::down},
      {Match::kKeyLeft, 30, 5000, 0, 5000, Direction::left},
  };
  for (const auto& c : cases) {
    MatchScene scene;
    place(scene.field.player, c.left, c.top);
    scene.match.keyDown(c.key);
    EXPECT_EQ(scene.field.player.Left, c.wantLeft) << "key " << c.key;
    EXPECT_EQ(scene.field.player.Top, c.wantTop) << "key " << c.key;
    EXPECT_EQ(scene.field.player.Picture, scene.field.pictures.entry(c.entry)) << "key " << c.key;
  }
}

// The start place, 14640, lies beyond the seeker's right limit of 13560. Even a left step only
// reaches 14570, so all four arrow keys end at the limit.
TEST(PlayerSeeker, TheFirstKeyClampsTheStartPlaceAndOtherKeysDoNothing) {
  for (const int key : {Match::kKeyUp, Match::kKeyDown, Match::kKeyLeft, Match::kKeyRight}) {
    MatchScene scene;
    EXPECT_EQ(scene.field.player.Picture, scene.field.pictures.entry(Direction::up));
    constexpr int kLetterA = 65;
    scene.match.keyDown(kLetterA);
    scene.match.keyDown(0);
    // Still outside the limit, which shows that keys other than the arrows do not clamp either.
    EXPECT_EQ(scene.field.player.Left, 14640.0f);
    scene.match.keyDown(key);
    EXPECT_EQ(scene.field.player.Left, 13560.0f) << "key " << key;
  }
}

// (dT, dL) = seeker minus glisp, on whole-number places.
struct WindowCase {
  float dTop, dLeft;
  bool inside;
};

// The limits belong to the window, and it is lopsided: a positive dTop means the glisp is above
// the seeker, where it is seen up to 1240 away, against 2500 below.
TEST(PlayerSeeker, SeesTheGlispOnlyInsideItsVisibilityWindow) {
  // The last row on whole-number places: the glisp at Top 3759.5 is 3760, at Left 6500.5 is 6500.
  const WindowCase cases[] = {
      {-2500, 0, true},   {1240, 0, true},      {0, -1500, true},          {0, 1380, true},
      {-2501, 0, false},  {1241, 0, false},     {0, -1501, false},         {0, 1381, false},
      {1240, 1380, true}, {-2500, -1500, true}, {1240.5f, -1500.5f, true},
  };
  for (const auto& c : cases) {
    MatchScene scene;
    placeApart(scene.field.player, scene.field.glisp, c.dTop, c.dLeft);
    scene.match.playerseeker.tick();
    EXPECT_EQ(scene.field.glisp.Visible, c.inside) << c.dTop << "," << c.dLeft;
  }
}

TEST(PlayerSeeker, CatchesTheGlispInsideItsCatchWindow) {
  const WindowCase cases[] = {
      {100, -400, true}, {-400, 100, true}, {0, 0, true},    {101, 0, false},
      {0, -401, false},  {-401, 0, false},  {0, 101, false}, {-400, -400, true},
  };
  for (const auto& c : cases) {
    MatchScene scene;
    placeApart(scene.field.player, scene.field.glisp, c.dTop, c.dLeft);
    scene.match.playerseeker.tick();
    EXPECT_EQ(scene.field.matchOver(), c.inside) << c.dTop << "," << c.dLeft;
    // The catch window lies wholly inside the visibility window, so a caught glisp must also be
    // showing.
    if (c.inside) {
      EXPECT_TRUE(scene.field.glisp.Visible);
      // An ASSERT leaves the test here, because front() on an empty list is undefined.
      ASSERT_FALSE(scene.services.calls.empty()) << c.dTop << "," << c.dLeft;
      EXPECT_EQ(scene.services.calls.front(), "message:You caught the glisp!");
      EXPECT_EQ(scene.field.team1.Text, "150");
    }
  }
}

TEST(PlayerSeeker, TestsWholeNumberPlacesRoundedHalfToEven) {
  MatchScene scene;
  // 5000 - 4899.5 would be 100.5; rounded first, 4899.5 is 4900 and the difference 100.
  place(scene.field.player, 5000, 5000);
  place(scene.field.glisp, 5000, 4899.5f);
  // Called without the tick, so that the catch check alone decides the result.
  scene.match.playerseeker.checkCatch();
  EXPECT_TRUE(scene.field.matchOver());
  MatchScene beyond;
  place(beyond.field.player, 5000, 5000);
  place(beyond.field.glisp, 5000, 4898.5f);  // rounds to 4898: difference 102
  beyond.match.playerseeker.checkCatch();
  EXPECT_FALSE(beyond.field.matchOver());
}

TEST(OppSeeker, HasNoPictureUntilItsFirstStepThenShowsEachStepsDirection) {
  const struct {
    float r;
    int16_t direction;
    float dLeft, dTop;
  } cases[] = {{0.1f, Direction::up, 0, -150},
               {0.3f, Direction::down, 0, 150},
               {0.5f, Direction::down, 0, 150},
               {0.6f, Direction::left, -150, 0},
               {0.9f, Direction::right, 150, 0}};
  for (const auto& c : cases) {
    MatchScene scene;
    EXPECT_EQ(scene.field.oppseeker.Picture.id, 0);
    // The module is called on its own, so it takes its draw from the plain script. Only one is
    // there: a second draw would throw.
    scene.random.script({c.r});
    scene.match.oppseekermodule.tick();
    EXPECT_EQ(scene.field.oppseeker.Picture,
              scene.match.oppseekermodule.pictures.entry(c.direction));
    // The seeker starts at 3240,840 and steps 150, so a draw of 0.1 leads to 3240,690.
    EXPECT_EQ(scene.field.oppseeker.Left, 3240 + c.dLeft) << c.r;
    EXPECT_EQ(scene.field.oppseeker.Top, 840 + c.dTop) << c.r;
    EXPECT_EQ(scene.random.stirs, 1);
  }
}

TEST(OppSeeker, CatchesInItsOwnLargerWindowAndShowsTheGlisp) {
  // The last row on whole-number places: the glisp at Top 4799.5 is 4800, at Left 5500.5 is 5500.
  const WindowCase cases[] = {
      {200, -500, true}, {-500, 200, true}, {201, 0, false},    {0, -501, false},
      {-501, 0, false},  {0, 201, false},   {-500, -500, true}, {200.5f, -500.5f, true},
  };
  for (const auto& c : cases) {
    MatchScene scene;
    placeApart(scene.field.oppseeker, scene.field.glisp, c.dTop, c.dLeft);
    // Skipping the tick keeps the seeker where it was put and needs no scripted draw.
    scene.match.oppseekermodule.checkCatch();
    EXPECT_EQ(scene.field.matchOver(), c.inside) << c.dTop << "," << c.dLeft;
    EXPECT_EQ(scene.field.glisp.Visible, c.inside);
    if (c.inside) {
      ASSERT_FALSE(scene.services.calls.empty()) << c.dTop << "," << c.dLeft;
      EXPECT_EQ(scene.services.calls.front(), "message:Other team caught the glisp");
      EXPECT_EQ(scene.field.team2.Text, "150");
      EXPECT_EQ(scene.field.team1.Text, "0");
    }
  }
}

TEST(OppSeeker, JumpsTwiceFromBothKrobbersUnclampedUntilTheNextTick) {
  MatchScene scene;
  scene.random.script({0.1f /* up */});
  place(scene.field.oppseeker, 5000, 150);
  place(scene.field.krobber, 5000, 0);
  place(scene.field.krobber2, 5000, -400);  // still in reach after the first jump
  // The glisp is kept far off, since a catch would end the tick before the dodge.
  place(scene.field.glisp, 0, 9000);
  scene.match.oppseekermodule.tick();
  // The step up takes Top from 150 to 0 and the two jumps take it 800 further, past the box's edge
  // at 0. The run has turned downwards by then, while the picture still shows the step's
  // direction.
  EXPECT_EQ(scene.field.oppseeker.Top, -800.0f);
  EXPECT_EQ(scene.match.oppseekermodule.run().runDirection, Direction::down);
  EXPECT_EQ(scene.field.oppseeker.Picture,
            scene.match.oppseekermodule.pictures.entry(Direction::up));
  // The run goes on downwards; the step and the clamp bring it back into the box.
  scene.parkKrobbers();
  // No draw is left, so this tick must continue the run. Its step gives -650, and the clamp then
  // brings that to 0.
  scene.match.oppseekermodule.tick();
  EXPECT_EQ(scene.field.oppseeker.Top, 0.0f);
  EXPECT_EQ(scene.field.oppseeker.Picture,
            scene.match.oppseekermodule.pictures.entry(Direction::down));
}

// The step down from 4850 lands on both the glisp and a krobber at 5000. Top staying at 5000 shows
// that no jump followed the catch.
TEST(OppSeeker, ACatchEndsItsTickBeforeTheDodge) {
  MatchScene scene;
  scene.random.script({0.3f /* down */});
  place(scene.field.oppseeker, 5000, 4850);
  place(scene.field.glisp, 5000, 5000);
  place(scene.field.krobber, 5000, 5000);
  scene.match.oppseekermodule.tick();
  EXPECT_TRUE(scene.field.matchOver());
  EXPECT_EQ(scene.field.oppseeker.Top, 5000.0f);
}

}  // namespace
}  // namespace vantle
