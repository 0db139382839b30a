#include "match_watch.h"

#include <gtest/gtest.h>

#include <functional>

#include "../scene.h"
#include "draws_file.h"
#include "sim_match.h"
#include "sim_run.h"

namespace vantle::sim {
namespace {

struct Setting {
  std::string what;
  std::function<void(Field&)> setUp;
  int team1Goals, team2Goals, keeperSaves, oppKeeperSaves;
  bool over, userCaught;
};

// The member pointer picks which of the field's timers to switch on: the rows pass Timer3 for a
// flight down and Timer2 for one up.
void flying(Field& field, float left, float top, Timer Field::*timer) {
  testing::place(field.pombel, left, top);
  (field.*timer).Enabled = true;
}

// Each setting is one period from the set-up, every wanderer drawing up.
TEST(MatchWatch, TellsGoalsSavesAndCatchesApart) {
  const std::vector<Setting> settings{
      {"down onto the keeper", [](Field& f) { flying(f, f.keeper.Left, 9400, &Field::Timer3); }, 0,
       0, 1, 0, false, false},
      {"up onto the other keeper",
       [](Field& f) { flying(f, f.oppkeeper.Left, 1000, &Field::Timer2); }, 0, 0, 0, 1, false,
       false},
      {"down into a hoop", [](Field& f) { flying(f, 2000, 10200, &Field::Timer3); }, 0, 1, 0, 0,
       false, false},
      {"up into a hoop", [](Field& f) { flying(f, 7000, 100, &Field::Timer2); }, 1, 0, 0, 0, false,
       false},
      {"down between hoops", [](Field& f) { flying(f, 5000, 10200, &Field::Timer3); }, 0, 0, 0, 0,
       false, false},
      {"the user's seeker under the glisp",
       [](Field& f) { testing::place(f.player, f.glisp.Left, f.glisp.Top - 100); }, 0, 0, 0, 0,
       true, true},
      {"the other seeker under the glisp",
       [](Field& f) { testing::place(f.oppseeker, f.glisp.Left, f.glisp.Top + 50); }, 0, 0, 0, 0,
       true, false},
  };
  for (const Setting& setting : settings) {
    SCOPED_TRACE(setting.what);
    ListedRandom random(test::writeFile("zeros.draws", "0\n0\n0\n0\n0\n0\n0\n0\n"));
    SimMatch sim(random);
    setting.setUp(sim.field);
    MatchWatch watch(sim.field);
    SimClock clock;
    sim.playPeriod(clock, 1, noKeys);
    watch.afterTick(sim.field);
    EXPECT_EQ(watch.team1Goals, setting.team1Goals);
    EXPECT_EQ(watch.team2Goals, setting.team2Goals);
    EXPECT_EQ(watch.keeperSaves, setting.keeperSaves);
    EXPECT_EQ(watch.oppKeeperSaves, setting.oppKeeperSaves);
    EXPECT_EQ(sim.field.matchOver(), setting.over);
    EXPECT_EQ(watch.userCaught, setting.userCaught);
  }
}

}  // namespace
}  // namespace vantle::sim
