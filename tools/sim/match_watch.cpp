#include "match_watch.h"

#include "balls/pombel.h"
#include "platform/leading_number.h"

namespace vantle::sim {

namespace {

// Chasers start at 7680 and move by 150 and 200, the side lines are 0 and 14640: so a Left of
// 7560 is found only on the centre spot, and arriving there is a goal or a save.
bool onCentreSpot(const Sprite& pombel) {
  return pombel.Left == Pombel::kCentreLeft && pombel.Top == Pombel::kCentreTop;
}

double gained(const std::string& before, const std::string& after) {
  return leadingNumber(after) - leadingNumber(before);
}

}  // namespace

MatchWatch::MatchWatch(const Field& field)
    : team1Text_(field.team1.Text),
      team2Text_(field.team2.Text),
      pombelOnSpot_(onCentreSpot(field.pombel)),
      pombelTop_(field.pombel.Top) {}

void MatchWatch::afterTick(const Field& field) {
  const bool team1Scored = field.team1.Text != team1Text_;
  const bool team2Scored = field.team2.Text != team2Text_;
  const bool team1Goal = team1Scored && gained(team1Text_, field.team1.Text) == Pombel::kGoalPoints;
  const bool team2Goal = team2Scored && gained(team2Text_, field.team2.Text) == Pombel::kGoalPoints;
  team1Goals += team1Goal;
  team2Goals += team2Goal;

  const bool onSpot = onCentreSpot(field.pombel);
  if (onSpot && !pombelOnSpot_ && !team1Goal && !team2Goal && !field.upFlight().Enabled &&
      !field.downFlight().Enabled) {
    // A keeper reaches only a pombel near its own end.
    (pombelTop_ < Pombel::kCentreTop ? oppKeeperSaves : keeperSaves) += 1;
  }
  // The catch is the only thing scored in the tick that ends the match: seekers tick before the
  // pombel.
  if (field.matchOver()) {
    userCaught = team1Scored;
  }
  team1Text_ = field.team1.Text;
  team2Text_ = field.team2.Text;
  pombelOnSpot_ = onSpot;
  pombelTop_ = field.pombel.Top;
}

}  // namespace vantle::sim
