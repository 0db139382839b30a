#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/match.h"
#include "match/verdict.h"
#include "scene.h"

namespace vantle {
namespace {

struct MatchScene : testing::Scene {
  Match match{field};

  void place(Sprite& sprite, float left, float top) {
    sprite.Left = left;
    sprite.Top = top;
  }
  // Draws for one tick's wanderers in their tick order: glisp, opp seeker, beaters, krobbers.
  void scriptQuietTick() { random.script({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}); }
};

TEST(MatchSetUp, LoadsTheTwentyEightPicturesInOrderAndShowsTheSeekerUp) {
  MatchScene scene;
  scene.match.load();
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
  EXPECT_EQ(scene.field.player.Picture, scene.field.pictures.entry(1));
  EXPECT_EQ(scene.field.player.Height, 1590);
  EXPECT_TRUE(scene.field.Timer1.Enabled);
  EXPECT_EQ(scene.random.drawn + scene.random.stirs, 0);
}

TEST(MatchSetUp, StopsAtAPictureThatCannotBeLoaded) {
  struct Failing : testing::RecordingServices {
    Picture loadPicture(const std::string& fileName) override {
      if (fileName == "player2left.gif") {
        throw PictureLoadError(fileName + ": not found");
      }
      return RecordingServices::loadPicture(fileName);
    }
  } services;
  testing::ScriptedRandom random;
  Field field{services, random};
  Match match{field};
  EXPECT_THROW(match.load(), PictureLoadError);
  EXPECT_EQ(services.loads.size(), 6u);  // the field's four, then the opp seeker's first two
}

TEST(MatchTick, MovesTheGlispBeforeEitherCatchTest) {
  MatchScene scene;
  scene.match.load();
  scene.place(scene.field.player, 5000, 5000);
  scene.place(scene.field.glisp, 5550, 5000);  // one step right of the catch window
  scene.random.script({0.3f /* glisp left */, 0.9f /* opp seeker right */});
  scene.match.tick();
  EXPECT_TRUE(scene.field.matchOver());
  EXPECT_EQ(scene.services.calls.front(), "message:You caught the glisp!");
}

TEST(MatchTick, TheOpponentsCatchFirstWhenBothSeekersAreInReach) {
  MatchScene scene;
  scene.match.load();
  scene.place(scene.field.glisp, 5000, 5000);
  scene.place(scene.field.player, 5000, 4900);
  scene.place(scene.field.oppseeker, 5150, 5000);
  scene.random.script({0.0f /* glisp up */, 0.6f /* opp seeker left onto it */});
  scene.match.tick();
  EXPECT_EQ(scene.services.calls,
            (std::vector<std::string>{"message:Other team caught the glisp", "results"}));
  EXPECT_EQ(scene.field.team2.Text, "150");
  EXPECT_EQ(scene.field.team1.Text, "0");
}

TEST(MatchTick, NothingAfterTheCatchRunsAndNoTickRunsAgain) {
  MatchScene scene;
  scene.match.load();
  scene.place(scene.field.player, 5000, 5000);
  scene.place(scene.field.glisp, 5000, 5100);
  scene.place(scene.field.pombel, 7000, 0);  // in a hoop at the top line
  const Sprite beaterBefore = scene.field.beater;
  const Sprite krobberBefore = scene.field.krobber;
  scene.random.script({0.0f, 0.9f});
  scene.match.tick();
  ASSERT_TRUE(scene.field.matchOver());
  EXPECT_EQ(scene.field.team1.Text, "150");  // the catch, but no goal
  EXPECT_EQ(scene.field.beater.Left, beaterBefore.Left);
  EXPECT_EQ(scene.field.krobber.Top, krobberBefore.Top);
  const int draws = scene.random.drawn;
  const float pombelTop = scene.field.pombel.Top;
  scene.field.Timer2.Enabled = true;
  scene.match.tick();
  scene.match.flightUp();
  scene.match.keyDown(38);
  EXPECT_EQ(scene.random.drawn, draws);
  EXPECT_EQ(scene.field.pombel.Top, pombelTop);
  EXPECT_EQ(scene.field.player.Top, 5000.0f);
  EXPECT_EQ(scene.services.calls.size(), 2u);
}

TEST(MatchTick, DodgesSeeTheKrobbersWhereThePreviousTickLeftThem) {
  MatchScene scene;
  scene.match.load();
  scene.place(scene.field.glisp, 0, 0);
  scene.place(scene.field.player, 13000, 8000);
  scene.place(scene.field.keeper, 3000, 9720);
  scene.place(scene.field.pombel, 3000, 5040);  // no slide
  scene.place(scene.field.krobber2, 14880, 0);
  // The krobber steps right into the keeper's dodge window at the end of this tick.
  scene.place(scene.field.krobber, 3000 - 350, 9720);
  scene.random.script({0.0f, 0.0f, 0.0f, 0.0f, 0.5f /* krobber right */, 0.0f});
  scene.match.tick();
  EXPECT_EQ(scene.field.krobber.Left, 2800.0f);
  EXPECT_EQ(scene.field.keeper.Left, 3000.0f);
  scene.scriptQuietTick();
  scene.match.tick();
  EXPECT_EQ(scene.field.keeper.Left, 3400.0f);
}

TEST(Verdict, ComparesTheLeadingNumbersOfBothScores) {
  const struct {
    const char *team1, *team2;
    Verdict verdict;
  } cases[] = {{"150", "0", Verdict::win},    {"0", "150", Verdict::lose},
               {"150", "150", Verdict::tie},  {"160", "150", Verdict::win},
               {"140", "150", Verdict::lose}, {"0", "0", Verdict::tie}};
  for (const auto& c : cases) {
    EXPECT_EQ(decideVerdict(c.team1, c.team2), c.verdict) << c.team1 << ":" << c.team2;
  }
}

}  // namespace
}  // namespace vantle
