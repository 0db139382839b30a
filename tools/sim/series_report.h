#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "match/verdict.h"
#include "match_watch.h"

namespace vantle::sim {

// The figures of a series of matches, gathered one match at a time.
class SeriesReport {
 public:
  // A match that ran the given ticks; without a verdict it reached the tick limit.
  void add(const MatchWatch& watch, uint64_t ticks, const Verdict* verdict);
  // Takes in the matches of another report, as if they had been added here.
  void merge(const SeriesReport& other);
  void write(std::ostream& out, double seconds) const;

 private:
  // The length of the match at a place of the list of matches sorted by length.
  uint64_t lengthAt(uint64_t place) const;

  uint64_t matches_ = 0, wins_ = 0, losses_ = 0, ties_ = 0;
  uint64_t ticks_ = 0, maxTicks_ = 0;
  // Matches by their length: the median needs no list of the matches, only one count per length.
  std::vector<uint64_t> byLength_;
  uint64_t team1Goals_ = 0, team2Goals_ = 0, keeperSaves_ = 0, oppKeeperSaves_ = 0;
  uint64_t userCatches_ = 0, oppCatches_ = 0;
};

}  // namespace vantle::sim
