/*
 * Gathers totals over a series of matches and prints them as averages and counts. One match comes
 * in through add, another report through merge, and write prints the result. Match lengths are
 * kept as a histogram, byLength_[n] being the number of matches that lasted n ticks, so two
 * reports merge by plain addition and the median needs no list of matches.
 */
#include "series_report.h"

#include <algorithm>
#include <iomanip>

namespace vantle::sim {

void SeriesReport::add(const MatchWatch& watch, uint64_t ticks, const Verdict* verdict) {
  ++matches_;
  ticks_ += ticks;
  maxTicks_ = std::max(maxTicks_, ticks);
  if (byLength_.size() <= ticks) {
    byLength_.resize(ticks + 1);
  }
  ++byLength_[ticks];
  team1Goals_ += uint64_t(watch.team1Goals);
  team2Goals_ += uint64_t(watch.team2Goals);
  keeperSaves_ += uint64_t(watch.keeperSaves);
  oppKeeperSaves_ += uint64_t(watch.oppKeeperSaves);
  // A match without a verdict counts in the totals above but as no win, loss, tie or catch; write
  // gets the unfinished ones by subtraction.
  if (verdict != nullptr) {
    ++(*verdict == Verdict::win ? wins_ : *verdict == Verdict::lose ? losses_ : ties_);
    ++(watch.userCaught ? userCatches_ : oppCatches_);
  }
}

void SeriesReport::merge(const SeriesReport& other) {
  matches_ += other.matches_;
  wins_ += other.wins_;
  losses_ += other.losses_;
  ties_ += other.ties_;
  ticks_ += other.ticks_;
  maxTicks_ = std::max(maxTicks_, other.maxTicks_);
  if (byLength_.size() < other.byLength_.size()) {
    byLength_.resize(other.byLength_.size());
  }
  for (size_t length = 0; length < other.byLength_.size(); ++length) {
    byLength_[length] += other.byLength_[length];
  }
  team1Goals_ += other.team1Goals_;
  team2Goals_ += other.team2Goals_;
  keeperSaves_ += other.keeperSaves_;
  oppKeeperSaves_ += other.oppKeeperSaves_;
  userCatches_ += other.userCatches_;
  oppCatches_ += other.oppCatches_;
}

// The length of the match at this place, from 0, if all were sorted by length: with two of 5 ticks
// and one of 9, places 0 and 1 give 5 and place 2 gives 9.
uint64_t SeriesReport::lengthAt(uint64_t place) const {
  uint64_t seen = 0;
  for (uint64_t length = 0; length < byLength_.size(); ++length) {
    seen += byLength_[length];
    if (place < seen) {
      return length;
    }
  }
  return maxTicks_;
}

void SeriesReport::write(std::ostream& out, double seconds) const {
  const double n = double(matches_);
  // The mean of the two middle places, which are one and the same for an odd count: 5 matches use
  // place 2 twice, 4 use places 1 and 2.
  const double median = double(lengthAt((matches_ - 1) / 2) + lengthAt(matches_ / 2)) / 2;
  out << "matches: " << matches_ << "\n"
      << "user's team: " << wins_ << " wins, " << losses_ << " losses, " << ties_ << " ties, "
      << matches_ - wins_ - losses_ - ties_ << " unfinished\n"
      << std::fixed << std::setprecision(1) << "ticks per match: mean " << double(ticks_) / n
      << ", median " << median << ", max " << maxTicks_ << "\n"
      << std::setprecision(3) << "goals per match: team1 " << double(team1Goals_) / n << ", team2 "
      << double(team2Goals_) / n << " (" << team1Goals_ << " and " << team2Goals_ << " in all)\n"
      << "saves per match: keeper " << double(keeperSaves_) / n << ", oppkeeper "
      << double(oppKeeperSaves_) / n << " (" << keeperSaves_ << " and " << oppKeeperSaves_
      << " in all)\n"
      << "catches: user's seeker " << userCatches_ << ", opponents' seeker " << oppCatches_ << "\n"
      << std::setprecision(0) << "speed: " << double(ticks_) / seconds << " ticks per second\n";
}

}  // namespace vantle::sim
