#pragma once

#include <string>

#include "field/field.h"

namespace vantle::sim {

// What a match's ticks did, read from the state between them: goals, keepers' saves and who
// caught the glisp.
class MatchWatch {
 public:
  explicit MatchWatch(const Field& field);
  void afterTick(const Field& field);

  int team1Goals = 0, team2Goals = 0;
  int keeperSaves = 0, oppKeeperSaves = 0;
  bool userCaught = false;

 private:
  // The score texts as the last tick left them, read as numbers only when they change.
  std::string team1Text_, team2Text_;
  bool pombelOnSpot_;
  float pombelTop_;
};

}  // namespace vantle::sim
