/*
 * Checks which key the autopilot presses for given places of player and glisp. Each row sets both
 * sprites and the glisp's visibility, then compares the key returned, where nullopt means that
 * none is pressed.
 */
#include "autopilot.h"

#include <gtest/gtest.h>

#include "../scene.h"
#include "match/match.h"

namespace vantle::sim {
namespace {

struct Sight {
  float playerLeft, playerTop, glispLeft, glispTop;
  bool visible;
  std::optional<int> key;
};

TEST(Autopilot, StepsAlongTheLongerWholeDifferenceWhileTheGlispIsSeen) {
  const std::vector<Sight> sights{
      {5000, 5000, 5000, 4000, false, std::nullopt},
      {5000, 5000, 4700, 4000, true, Match::kKeyUp},
      {5000, 5000, 5300, 6000, true, Match::kKeyDown},
      {5000, 5000, 3900, 5400, true, Match::kKeyLeft},
      {5000, 5000, 6000, 4200, true, Match::kKeyRight},
      {5000, 5000, 5500, 4500, true, Match::kKeyUp},  // equal: up or down first
      {5000, 5000, 5000, 5000, true, std::nullopt},
      // Whole places: 5000.5 is 5000 (half to even), 5001.4 is 5001.
      {5000, 5000.5f, 5001.4f, 5000, true, Match::kKeyRight},
      {5000.5f, 5000, 5000, 5000.4f, true, std::nullopt},
  };
  // One scene serves all rows, because each row overwrites both places and the visibility. In the
  // second row the glisp is 300 left and 1000 up, so the longer difference gives the up key.
  testing::Scene scene;
  Field& field = scene.field;
  for (const Sight& s : sights) {
    testing::place(field.player, s.playerLeft, s.playerTop);
    testing::place(field.glisp, s.glispLeft, s.glispTop);
    field.glisp.Visible = s.visible;
    EXPECT_EQ(autopilotKey(field), s.key)
        << s.playerLeft << "," << s.playerTop << " to " << s.glispLeft << "," << s.glispTop;
  }
}

}  // namespace
}  // namespace vantle::sim
