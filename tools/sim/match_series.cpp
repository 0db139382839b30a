#include "match_series.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <optional>
#include <ranges>
#include <thread>
#include <vector>

#include "autopilot.h"
#include "bad_input.h"
#include "heatmap.h"
#include "match_watch.h"
#include "series_progress.h"
#include "series_report.h"
#include "sim_clock.h"
#include "sim_match.h"

namespace vantle::sim {

namespace {

// What one thread gathered from the matches it played. Every figure is a sum of counts, so the
// tallies merge to the same report and heatmap whichever thread played which match.
struct Tally {
  SeriesReport report;
  std::optional<Heatmap> heatmap;
};

void playMatch(const Options& options, uint64_t seed, Tally& tally) {
  SimClock clock;
  StirredRandom random = seededRandom(seed, clock);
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
    if (tally.heatmap) {
      tally.heatmap->add(sim.field);
    }
  }
  const Verdict verdict = decideVerdict(sim.field.team1.Text, sim.field.team2.Text);
  tally.report.add(watch, tick, sim.services.resultsOpened() ? &verdict : nullptr);
}

// Matches are handed out in small batches, so no thread idles while another has a long queue.
constexpr uint64_t kBatch = 16;

}  // namespace

int runSeries(const Options& options, std::ostream& out, std::ostream& err, bool errIsTerminal) {
  errno = 0;
  if (options.heatmapFile && !std::ofstream(*options.heatmapFile)) {
    throw BadInput(*options.heatmapFile + ": cannot be written" + systemReason(errno));
  }
  const uint64_t matches = *options.matches;
  const uint64_t jobs =
      std::min(matches, options.jobs.value_or(std::max(1u, std::thread::hardware_concurrency())));

  std::vector<Tally> tallies(jobs);
  std::atomic<uint64_t> next = 0, done = 0;
  const auto start = std::chrono::steady_clock::now();
  {
    std::vector<std::jthread> threads;
    for (Tally& tally : tallies) {
      if (options.heatmapFile) {
        tally.heatmap.emplace();
      }
      threads.emplace_back([&] {
        for (uint64_t first = next.fetch_add(kBatch); first < matches;
             first = next.fetch_add(kBatch)) {
          const uint64_t end = std::min(matches, first + kBatch);
          for (uint64_t i = first; i < end; ++i) {
            playMatch(options, *options.seed + i, tally);
          }
          done += end - first;
        }
      });
    }
    if (errIsTerminal) {
      SeriesProgress progress(err, matches);
      while (done < matches) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        progress.show(done);
      }
      progress.clear();
    }
  }
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;

  Tally& all = tallies.front();
  for (const Tally& tally : tallies | std::views::drop(1)) {
    all.report.merge(tally.report);
    if (all.heatmap) {
      all.heatmap->merge(*tally.heatmap);
    }
  }
  all.report.write(out, seconds.count());

  if (all.heatmap && !all.heatmap->save(*options.heatmapFile)) {
    err << "vantle-sim: " << *options.heatmapFile << ": cannot be written\n";
    return 1;
  }
  return 0;
}

}  // namespace vantle::sim
