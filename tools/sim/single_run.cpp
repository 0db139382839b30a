#include "single_run.h"

#include <optional>

#include "autopilot.h"
#include "draws_file.h"
#include "exit_status.h"
#include "keys_file.h"
#include "match/verdict.h"
#include "sim_clock.h"
#include "sim_match.h"
#include "standard_output.h"
#include "trace.h"

namespace vantle::sim {

namespace {

void writeSummary(std::ostream& out, uint64_t ticks, const SimMatch& sim,
                  std::string_view verdict) {
  out << "tick " << ticks << ": "
      << (sim.services.resultsOpened() ? sim.services.message() : "no catch") << "; team1 "
      << sim.field.team1.Text << ", team2 " << sim.field.team2.Text;
  if (!verdict.empty()) {
    out << "; " << verdict;
  }
  out << '\n';
}

}  // namespace

int runSingle(const Options& options, std::ostream& out, std::ostream& err) {
  SimClock clock;
  std::optional<ListedRandom> listed;
  std::optional<StirredRandom> seeded;
  if (options.drawsFile) {
    listed.emplace(readDraws(*options.drawsFile));
  } else {
    seeded.emplace(seededRandom(*options.seed, clock));
  }
  KeyScript keys(options.keysFile ? readKeys(*options.keysFile) : std::vector<KeyPress>());
  RandomSource& random = listed ? static_cast<RandomSource&>(*listed) : *seeded;

  SimMatch sim(random);
  // A trace is checked line by line, so that a run whose reader has gone stops at once.
  const std::string_view what = options.trace ? "the trace" : "the summary";
  if (options.trace) {
    writeTraceLine(out, 0, sim.field);
    checkWritten(out, what);
  }
  uint64_t tick = 0;
  try {
    while (tick < options.ticks && !sim.field.matchOver()) {
      ++tick;
      sim.playPeriod(clock, tick, [&](Match& match) {
        if (options.autopilot) {
          pressAutopilotKey(match);
        } else {
          keys.press(tick, match);
        }
      });
      if (options.trace) {
        writeTraceLine(out, tick, sim.field);
        checkWritten(out, what);
      }
    }
  } catch (const DrawsRanOut&) {
    flushWritten(out, what);
    err << "vantle-sim: " << *options.drawsFile << ": the draws ran out at tick " << tick << '\n';
    return kDrawsRanOut;
  }

  // The message box was closed at once; the results window decides from the scores as they are.
  const std::string_view verdict =
      sim.services.resultsOpened()
          ? verdictText(decideVerdict(sim.field.team1.Text, sim.field.team2.Text))
          : std::string_view();
  if (!options.trace) {
    writeSummary(out, tick, sim, verdict);
  } else if (sim.services.resultsOpened()) {
    writeEndLine(out, sim.services.message(), sim.field, verdict);
  }
  flushWritten(out, what);
  return kDone;
}

}  // namespace vantle::sim
