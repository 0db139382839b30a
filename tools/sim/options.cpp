#include "options.h"

#include <charconv>

#include "bad_input.h"
#include "heatmap.h"

namespace vantle::sim {

const std::string_view kUsage =
    R"(usage: vantle-sim (--seed N | --draws FILE) [--keys FILE | --autopilot] [--ticks N] [--trace]
       vantle-sim --seed N --matches M [--idle] [--ticks N] [--jobs N] [--heatmap FILE.png]

Plays the match without windows, period by period as the field window runs it.

  --seed N          the game's random source seeded with N; its stir reads a simulated
                    time of day, n x 50 ms past midnight during period n
  --draws FILE      the random values instead, one decimal number in [0, 1) a line
  --keys FILE       key presses, lines "TICK KEY" with KEY up, down, left, right or a key code
  --autopilot       the user's seeker steps toward the glisp whenever it sees it
  --ticks N         the most ticks to run, per match (default 100000)
  --trace           one JSON line of the state per tick, then a line for the end
  --matches M       plays M matches with seeds N, N+1, ... under the autopilot and reports
  --idle            with --matches: the user's seeker never moves
  --jobs N          with --matches: plays on N threads (default: one for each core); the
                    report is the same for every N
  --heatmap FILE    with --matches: where the glisp, the pombel and the user's seeker were
  --help            this text

Without --trace a single run prints one line: "tick N: MESSAGE; team1 T1, team2 T2; VERDICT",
with "no catch" for the message and no verdict when the tick limit ends it.
Exit status: 0 done, 2 bad arguments or input, 3 the draws ran out.
)";

namespace {

uint64_t count(std::string_view option, std::string_view text) {
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    throw BadInput(std::string(option) + " needs a whole number, not '" + std::string(text) + "'");
  }
  return value;
}

template <class T>
void setOnce(std::optional<T>& slot, std::string_view option, T value) {
  if (slot) {
    throw BadInput(std::string(option) + " given twice");
  }
  slot = std::move(value);
}

void setOnce(bool& flag, std::string_view option) {
  if (flag) {
    throw BadInput(std::string(option) + " given twice");
  }
  flag = true;
}

void forbid(bool both, std::string_view what) {
  if (both) {
    throw BadInput(std::string(what));
  }
}

}  // namespace

Options parseOptions(std::span<const std::string_view> args) {
  Options options;
  std::optional<uint64_t> ticks;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view option = args[i];
    const auto value = [&]() -> std::string_view {
      if (i + 1 == args.size()) {
        throw BadInput(std::string(option) + " needs a value");
      }
      return args[++i];
    };
    if (option == "--seed") {
      setOnce(options.seed, option, count(option, value()));
    } else if (option == "--draws") {
      setOnce(options.drawsFile, option, std::string(value()));
    } else if (option == "--keys") {
      setOnce(options.keysFile, option, std::string(value()));
    } else if (option == "--ticks") {
      setOnce(ticks, option, count(option, value()));
    } else if (option == "--matches") {
      setOnce(options.matches, option, count(option, value()));
    } else if (option == "--jobs") {
      setOnce(options.jobs, option, count(option, value()));
    } else if (option == "--heatmap") {
      forbid(!kHeatmapBuiltIn,
             "--heatmap is not built in: this vantle-sim was built without Qt (VANTLE_SHELL=OFF)");
      setOnce(options.heatmapFile, option, std::string(value()));
    } else if (option == "--autopilot") {
      setOnce(options.autopilot, option);
    } else if (option == "--idle") {
      setOnce(options.idle, option);
    } else if (option == "--trace") {
      setOnce(options.trace, option);
    } else if (option == "--help") {
      options.help = true;
      return options;
    } else {
      throw BadInput("unknown option '" + std::string(option) + "'");
    }
  }
  options.ticks = ticks.value_or(options.ticks);

  forbid(options.seed && options.drawsFile, "--seed and --draws conflict");
  forbid(options.keysFile && options.autopilot, "--keys and --autopilot conflict");
  if (options.matches) {
    forbid(!options.seed, "--matches needs --seed");
    forbid(options.trace, "--matches and --trace conflict");
    forbid(options.keysFile.has_value(), "--matches and --keys conflict");
    forbid(options.idle && options.autopilot, "--idle and --autopilot conflict");
    forbid(*options.matches == 0, "--matches needs at least 1");
    forbid(options.jobs == 0u, "--jobs needs at least 1");
  } else {
    forbid(options.idle, "--idle needs --matches");
    forbid(options.heatmapFile.has_value(), "--heatmap needs --matches");
    forbid(options.jobs.has_value(), "--jobs needs --matches");
  }
  forbid(!options.seed && !options.drawsFile, "one of --seed and --draws is needed");
  return options;
}

}  // namespace vantle::sim
