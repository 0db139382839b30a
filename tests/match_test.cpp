#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/match.h"
#include "match/verdict.h"
#include "scene.h"

namespace vantle {
namespace {

using testing::MatchScene;
using testing::place;

TEST(MatchSetUp, LoadsTheTwentyEightPicturesInOrderAndShowsTheSeekerUp) {
  MatchScene scene;
  const std::vector<std::string> team1{"player1up.gif", "player1down.gif", "player1left.gif",
                                       "player1right.gif"};
  const std::vector<std::string> team2{"player2up.gif", "player2down.gif", "player2left.gif",
                                       "player2right.gif"};
  std::vector<std::string> expected;
  expected.insert(expected.end(), team1.begin(), team1.end());               // the field's own set
  expected.insert(expected.end(), team2.begin(), team2.end());               // opp seeker
  expected.insert(expected.end(), {"player1left.gif", "player1right.gif"});  // keeper
  expected.insert(expected.end(), {"player2left.gif", "player2right.gif"});  // opp keeper
  expected.insert(expected.end(), team1.begin(), team1.end());               // chaser
  expected.insert(expected.end(), team2.begin(), team2.end());               // opp chaser
  expected.insert(expected.end(), team2.begin(), team2.end());               // opp beater
  expected.insert(expected.end(), team1.begin(), team1.end());               // beater
  EXPECT_EQ(scene.services.loads, expected);
  EXPECT_EQ(scene.field.player.Picture, scene.field.pictures.entry(Direction::up));
  EXPECT_EQ(scene.field.player.Height, 1590);
  EXPECT_TRUE(scene.field.Timer1.Enabled);
  EXPECT_EQ(scene.random.drawn + scene.random.stirs, 0);
}

TEST(MatchSetUp, StopsAtAPictureThatCannotBeLoaded) {
  struct Failing : sim::SimServices {
    // Throws before the base class can note the load, so the failing file does not appear in
    // services.loads.
    Picture loadPicture(const std::string& fileName) override {
      if (fileName == "player2left.gif") {
        throw PictureLoadError(fileName + ": not found");
      }
      return SimServices::loadPicture(fileName);
    }
  } services;
  testing::ScriptedRandom random;
  Field field{services, random};
  Match match{field};
  // The match is built without loading anything; load does that and lets the error through to its
  // caller.
  EXPECT_THROW(match.load(), PictureLoadError);
  EXPECT_EQ(services.loads.size(), 6u);  // the field's four, then the opp seeker's first two
}

TEST(MatchTick, RunsTheModulesInTheirFixedOrder) {
  MatchScene scene;
  scene.scriptWanderers(0.5f);
  scene.tick();
  EXPECT_EQ(scene.ran, (std::vector<Module>{
                           Module::glispmodule, Module::chasermodule, Module::oppchasermodule,
                           Module::oppkeepermodule, Module::keepermodule, Module::oppseekermodule,
                           Module::playerseeker, Module::pombelmodule, Module::oppbeatermodule,
                           Module::beatermodule, Module::krobbermodule, Module::krobbermodule2}));
  // The modules share one generator, so the number of draws is part of the fixed behaviour: an
  // extra one would shift what the modules after it receive.
  EXPECT_EQ(scene.random.drawn, 6);
}

TEST(MatchTick, MovesTheGlispBeforeEitherCatchTest) {
  MatchScene scene;
  place(scene.field.player, 5000, 5000);
  // If the seekers tested before the glisp moved, it would still be outside the window and nobody
  // would catch it in this tick.
  place(scene.field.glisp, 5550, 5000);  // one step right of the catch window
  scene.random.script(Module::glispmodule, {0.3f /* left */});
  scene.random.script(Module::oppseekermodule, {0.9f /* right */});
  scene.tick();
  EXPECT_TRUE(scene.field.matchOver());
  ASSERT_FALSE(scene.services.calls.empty());
  EXPECT_EQ(scene.services.calls.front(), "message:You caught the glisp!");
}

TEST(MatchTick, TheOpponentsCatchFirstWhenBothSeekersAreInReach) {
  MatchScene scene;
  place(scene.field.glisp, 5000, 5000);
  place(scene.field.player, 5000, 4900);
  place(scene.field.oppseeker, 5150, 5000);
  // After these moves both seekers have the glisp in reach. The opponents' module runs first and
  // ends the match, so the user's never gets to its own test: one message, one results window, and
  // points for team 2 only.
  scene.random.script(Module::glispmodule, {0.0f /* up */});
  scene.random.script(Module::oppseekermodule, {0.6f /* left onto it */});
  scene.tick();
  EXPECT_EQ(scene.services.calls,
            (std::vector<std::string>{"message:Other team caught the glisp", "results"}));
  EXPECT_EQ(scene.field.team2.Text, "150");
  EXPECT_EQ(scene.field.team1.Text, "0");
}

TEST(MatchTick, NothingAfterTheCatchRunsAndNoTickRunsAgain) {
  MatchScene scene;
  place(scene.field.player, 5000, 5000);
  place(scene.field.glisp, 5000, 5100);
  place(scene.field.pombel, 7000, 0);  // in a hoop at the top line
  // Copies taken before the tick, to compare with the sprites of modules that come after the
  // catch.
  const Sprite beaterBefore = scene.field.beater;
  const Sprite krobberBefore = scene.field.krobber;
  scene.random.script(Module::glispmodule, {0.0f /* up */});
  scene.random.script(Module::oppseekermodule, {0.9f /* right */});
  scene.tick();
  ASSERT_TRUE(scene.field.matchOver());
  // The user's seeker made the catch and is the last module to run. The pombel module is next in
  // line, so the goal waiting at the top line is not counted and the score stays at 150.
  EXPECT_EQ(scene.ran.back(), Module::playerseeker);
  EXPECT_EQ(scene.field.team1.Text, "150");  // the catch, but no goal
  EXPECT_EQ(scene.field.beater.Left, beaterBefore.Left);
  EXPECT_EQ(scene.field.krobber.Top, krobberBefore.Top);
  const int draws = scene.random.drawn;
  const float pombelTop = scene.field.pombel.Top;
  // With its timer on, flightUp would have a flight to carry on; only the finished match holds it
  // back.
  scene.field.Timer2.Enabled = true;
  scene.tick();
  scene.match.flightUp();
  scene.match.keyDown(Match::kKeyUp);
  EXPECT_EQ(scene.random.drawn, draws);
  EXPECT_EQ(scene.field.pombel.Top, pombelTop);
  EXPECT_EQ(scene.field.player.Top, 5000.0f);
  // One message and one results window from the catch, and nothing added by the calls above.
  EXPECT_EQ(scene.services.calls.size(), 2u);
}

TEST(MatchTick, DodgesSeeTheKrobbersWhereThePreviousTickLeftThem) {
  MatchScene scene;
  // The glisp in the corner and the player far from it keep a catch from ending the match before
  // the second tick.
  place(scene.field.glisp, 0, 0);
  place(scene.field.player, 13000, 8000);
  place(scene.field.keeper, 3000, 9720);
  place(scene.field.pombel, 3000, 5040);  // no slide
  scene.parkKrobbers();
  // The krobber steps right into the keeper's dodge window at the end of this tick.
  place(scene.field.krobber, 3000 - 350, 9720);
  scene.scriptWanderers(0.5f);  // the krobber's: right
  scene.tick();
  EXPECT_EQ(scene.field.krobber.Left, 2800.0f);
  EXPECT_EQ(scene.field.keeper.Left, 3000.0f);
  scene.tick();
  EXPECT_EQ(scene.field.keeper.Left, 3400.0f);
}

// The krobbers knock back the chasers and make the keepers and the opponents' seeker jump; the
// user's seeker and the beaters read no krobber, so both krobbers on one of them change nothing.
TEST(MatchTick, BothKrobbersOnTheUsersSeekerOrABeaterMoveItNoMoreThanParkedAway) {
  const struct {
    const char* name;
    Sprite Field::*figure;
  } figures[] = {
      {"player", &Field::player}, {"beater", &Field::beater}, {"oppbeater", &Field::oppbeater}};
  for (const auto& f : figures) {
    SCOPED_TRACE(f.name);
    MatchScene apart(testing::Krobbers::parked), met;
    for (MatchScene* scene : {&apart, &met}) {
      place(scene->field.glisp, 0, 0);
      place(scene->field.*f.figure, 5000, 5000);
      scene->scriptWanderers(0.5f);
    }
    place(met.field.krobber, 5000, 5000);
    place(met.field.krobber2, 5000, 5000);
    for (MatchScene* scene : {&apart, &met}) {
      scene->tick();
      scene->match.keyDown(Match::kKeyUp);
    }
    EXPECT_EQ((met.field.*f.figure).Left, (apart.field.*f.figure).Left);
    EXPECT_EQ((met.field.*f.figure).Top, (apart.field.*f.figure).Top);
  }
}

TEST(Verdict, ComparesTheLeadingNumbersOfBothScores) {
  const struct {
    const char *team1, *team2;
    Verdict verdict;
  } cases[] = {{"150", "0", Verdict::win},    {"0", "150", Verdict::lose},
               {"150", "150", Verdict::tie},  {"160", "150", Verdict::win},
               {"140", "150", Verdict::lose}, {"0", "0", Verdict::tie}};
  // Team 1 is the user's side: a higher first score is a win, a lower one a loss, and equal scores
  // are a tie even at 0:0.
  for (const auto& c : cases) {
    EXPECT_EQ(decideVerdict(c.team1, c.team2), c.verdict) << c.team1 << ":" << c.team2;
  }
}

}  // namespace
}  // namespace vantle
