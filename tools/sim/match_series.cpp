#include "match_series.h"

#include <chrono>
#include <fstream>
#include <optional>

#include "autopilot.h"
#include "bad_input.h"
#include "heatmap.h"
#include "match_watch.h"
#include "series_report.h"
#include "sim_clock.h"
#include "sim_match.h"

namespace vantle::sim {

int runSeries(const Options& options, std::ostream& out, std::ostream& err) {
  std::optional<Heatmap> heatmap;
  if (options.heatmapFile) {
    if (!std::ofstream(*options.heatmapFile)) {
      throw BadInput(*options.heatmapFile + ": cannot be written");
    }
    heatmap.emplace();
  }

  SeriesReport report;
  const auto start = std::chrono::steady_clock::now();
  for (uint64_t i = 0; i < *options.matches; ++i) {
    SimClock clock;
    StirredRandom random = seededRandom(*options.seed + i, clock);
    SimMatch sim(random);
    MatchWatch watch(sim.field);
    uint64_t tick = 0;
    while (tick < options.ticks && !sim.field.matchOver()) {
      ++tick;
      sim.playPeriod(clock, tick, [&](Match& match) {
        if (!options.idle) {
          pressAutopilotKey(match);
        }
      });
      watch.afterTick(sim.field);
      if (heatmap) {
        heatmap->add(sim.field);
      }
    }
    const Verdict verdict = decideVerdict(sim.field.team1.Text, sim.field.team2.Text);
    report.add(watch, tick, sim.services.resultsOpened() ? &verdict : nullptr);
  }
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  report.write(out, seconds.count());

  if (heatmap && !heatmap->save(*options.heatmapFile)) {
    err << "vantle-sim: " << *options.heatmapFile << ": cannot be written\n";
    return 1;
  }
  return 0;
}

}  // namespace vantle::sim
