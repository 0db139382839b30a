#include "single_run.h"

#include <optional>

#include "autopilot.h"
#include "draws_file.h"
#include "exit_status.h"
#include "keys_file.h"
#include "match/verdict.h"
#include "movie.h"
#include "sim_clock.h"
#include "sim_match.h"
#include "standard_output.h"
#include "trace.h"

namespace vantle::sim {

namespace {

// The message box was closed at once; the results window decides from the scores as they are.
std::string_view verdictOf(const SimMatch& sim) {
  return sim.services.resultsOpened()
             ? verdictText(decideVerdict(sim.field.team1.Text, sim.field.team2.Text))
             : std::string_view();
}

// The line a single run ends with when it prints no trace; the movie writes it under its last
// frame.
std::string summary(uint64_t ticks, const SimMatch& sim) {
  std::string line = "tick " + std::to_string(ticks) + ": " +
                     (sim.services.resultsOpened() ? sim.services.message() : "no catch") +
                     "; team1 " + sim.field.team1.Text + ", team2 " + sim.field.team2.Text;
  if (const std::string_view verdict = verdictOf(sim); !verdict.empty()) {
    line += "; ";
    line += verdict;
  }
  return line;
}

}  // namespace

int runSingle(const Options& options, std::ostream& out, std::ostream& err) {
  SimClock clock;
  std::optional<ListedRandom> listed;
  std::optional<StirredRandom> seeded;
  if (options.drawsFile) {
    listed.emplace(*options.drawsFile);
  } else {
    seeded.emplace(seededRandom(*options.seed, clock));
  }
  std::optional<KeyScript> keys;
  if (options.keysFile) {
    keys.emplace(*options.keysFile);
  }
  RandomSource& random = listed ? static_cast<RandomSource&>(*listed) : *seeded;

  SimMatch sim(random);
  std::optional<Movie> movie;
  if (options.movie) {
    movie.emplace(*options.movie, sim.field, sim.services.loads);
  }
  // A trace is checked line by line, so that a run whose reader has gone stops at once.
  const std::string_view what = options.trace ? "the trace" : "the summary";
  const auto shown = [&](uint64_t tick) {
    if (options.trace) {
      writeTraceLine(out, tick, sim.field);
      checkWritten(out, what);
    }
    if (movie) {
      movie->afterTick(tick, [&] { return summary(tick, sim); });
    }
  };
  shown(0);
  uint64_t tick = 0;
  try {
    while (tick < options.ticks && !sim.field.matchOver()) {
      ++tick;
      sim.playPeriod(clock, tick, [&](Match& match) {
        if (options.autopilot) {
          pressAutopilotKey(match);
        } else if (keys) {
          keys->press(tick, match);
        }
      });
      shown(tick);
    }
  } catch (const DrawsRanOut&) {
    flushWritten(out, what);
    err << "vantle-sim: " << *options.drawsFile << ": the draws ran out at tick " << tick << '\n';
    return kDrawsRanOut;
  }

  if (!options.trace) {
    out << summary(tick, sim) << '\n';
  } else if (sim.services.resultsOpened()) {
    writeEndLine(out, sim.services.message(), sim.field, verdictOf(sim));
  }
  if (movie) {
    movie->finish(tick, summary(tick, sim));
  }
  flushWritten(out, what);
  return kDone;
}

}  // namespace vantle::sim
