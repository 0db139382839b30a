/*
 * Checks the totals a series prints against figures worked out separately. The first test plays
 * seeds 11 to 14 as single runs, tallies their endings and lengths, and expects a four-match
 * series from seed 11 to report the same. The second cuts its matches short with a tick limit.
 * Both compare the exact text after a label, so spacing and decimals count too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "sim_run.h"

namespace vantle::sim::test {
namespace {

struct SeriesCase {
  std::string mode;                 // the series' flag
  std::vector<std::string> single;  // what each single run is given instead
};

TEST(SimSeries, ReportsTheMatchesOfItsSeedsPlayedOneByOne) {
  const std::vector<SeriesCase> cases{{"--autopilot", {"--autopilot"}}, {"--idle", {}}};
  for (const SeriesCase& c : cases) {
    SCOPED_TRACE(c.mode);
    int wins = 0, losses = 0, ties = 0;
    std::vector<long> ticks;
    for (const std::string seed : {"11", "12", "13", "14"}) {
      std::vector<std::string> args{"--seed", seed};
      args.insert(args.end(), c.single.begin(), c.single.end());
      const std::string summary = runWith(args).out;
      // The tick count is read from the sixth character on; stol stops at the first character that
      // cannot belong to the number.
      ticks.push_back(std::stol(summary.substr(5)));
      wins += summary.ends_with("; YOU WIN!!!\n");
      losses += summary.ends_with("; you lose\n");
      ties += summary.ends_with("; tie game\n");
    }
    // Sorting puts the middle lengths at 1 and 2 and the longest at 3: 10, 20, 40 and 90 give mean
    // 40.0, median 30.0 and max 90.
    std::sort(ticks.begin(), ticks.end());
    const SimResult series = runWith({"--seed", "11", "--matches", "4", c.mode});
    ASSERT_EQ(series.status, 0) << series.err;

    std::ostringstream results, lengths;
    results << " " << wins << " wins, " << losses << " losses, " << ties << " ties, 0 unfinished";
    lengths << std::fixed;
    lengths.precision(1);
    lengths << " mean " << double(ticks[0] + ticks[1] + ticks[2] + ticks[3]) / 4 << ", median "
            << double(ticks[1] + ticks[2]) / 2 << ", max " << ticks[3];
    EXPECT_EQ(reportLine(series.out, "user's team:"), results.str());
    EXPECT_EQ(reportLine(series.out, "ticks per match:"), lengths.str());
  }
}

TEST(SimSeries, CountsAMatchCutByTheTickLimitAsUnfinished) {
  const SimResult series = runWith({"--seed", "11", "--matches", "2", "--ticks", "3"});
  EXPECT_EQ(reportLine(series.out, "user's team:"), " 0 wins, 0 losses, 0 ties, 2 unfinished");
  EXPECT_EQ(reportLine(series.out, "ticks per match:"), " mean 3.0, median 3.0, max 3");
}

}  // namespace
}  // namespace vantle::sim::test
