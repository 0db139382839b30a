#include "match_series.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <ranges>
#include <system_error>
#include <thread>
#include <vector>

#include "autopilot.h"
#include "exit_status.h"
#include "heatmap.h"
#include "match_watch.h"
#include "replaced_file.h"
#include "series_progress.h"
#include "series_report.h"
#include "sim_clock.h"
#include "sim_match.h"
#include "standard_output.h"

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
  // Only checked here: the picture is written once complete, so that a series cut short or a
  // failed write leaves an old one as it was.
  if (options.heatmapFile) {
    checkReplaceable(*options.heatmapFile);
  }
  const uint64_t matches = *options.matches;
  const uint64_t jobs =
      std::min(matches, options.jobs.value_or(std::max(1u, std::thread::hardware_concurrency())));

  std::vector<Tally> tallies(jobs);
  std::atomic<uint64_t> next = 0, done = 0;
  // The first failure of any thread (memory refused), told once all have stopped.
  std::mutex failureLock;
  std::exception_ptr failure;
  std::atomic<bool> failed = false;
  const auto fail = [&](std::exception_ptr error) {
    const std::lock_guard lock(failureLock);
    if (!failure) {
      failure = std::move(error);
    }
    // The others stop after their batch rather than play it all.
    next = matches;
    failed = true;
  };
  const auto start = std::chrono::steady_clock::now();
  {
    std::vector<std::jthread> threads;
    const auto play = [&](Tally& tally) {
      try {
        for (uint64_t first = next.fetch_add(kBatch); first < matches;
             first = next.fetch_add(kBatch)) {
          const uint64_t end = std::min(matches, first + kBatch);
          for (uint64_t i = first; i < end; ++i) {
            playMatch(options, *options.seed + i, tally);
          }
          done += end - first;
        }
      } catch (...) {
        fail(std::current_exception());
      }
    };
    try {
      for (Tally& tally : tallies) {
        if (options.heatmapFile) {
          tally.heatmap.emplace();
        }
        threads.emplace_back(play, std::ref(tally));
      }
      if (errIsTerminal) {
        SeriesProgress progress(err, matches);
        while (done < matches && !failed) {
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
          progress.show(done);
        }
        progress.clear();
      }
    } catch (...) {
      // No thread or no memory to be had: those started stop after their batch.
      fail(std::current_exception());
    }
  }
  if (failure) {
    std::rethrow_exception(failure);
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
  flushWritten(out, "the report");
  if (all.heatmap) {
    replaceFile(*options.heatmapFile, all.heatmap->png());
  }
  return kDone;
}

}  // namespace vantle::sim
