#include "options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "bad_input.h"
#include "exit_status.h"
#include "heatmap.h"
#include "movie.h"
#include "sim_clock.h"

namespace vantle::sim {

namespace {

constexpr const char* kAbout =
    "Plays the match without windows, period by period as the field window runs it.";

constexpr const char* kOutputHelp = R"(

Output:
  Without --trace a single run prints one line,
  "tick N: MESSAGE; team1 T1, team2 T2; VERDICT", with "no catch" for the
  message and no verdict when the tick limit ends it. A reader of standard
  output that goes away ends vantle-sim by SIGPIPE, as it ends other tools,
  unless SIGPIPE is ignored: then the write fails with status 4.

Exit status:
)";

// The text in lines of at most the given columns, broken between words, each line after the
// first starting with the indent.
std::string wrapped(const std::string& text, size_t columns, const std::string& indent) {
  std::string lines;
  size_t lineStart = 0;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    if (lines.size() > lineStart) {
      const bool fits = lines.size() - lineStart + 1 + word.size() <= columns;
      lines += fits ? " " : "\n" + indent;
      lineStart = fits ? lineStart : lines.size();
    }
    lines += word;
  }
  return lines;
}

// A tick's period as the help writes it, "50 ms".
const std::string kPeriod = std::to_string(SimClock::kTickMs) + " ms";

// A whole number as a person writes one: decimal digits alone, within 64 bits. (CLI11's own
// conversion would take "010" for octal and turn "-1" into the largest number.)
uint64_t wholeNumber(const std::string& option, const std::string& text) {
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // An overflow is told apart before the general test: 18446744073709551616 is all digits, so it
  // is too large rather than no whole number.
  if (error == std::errc::result_out_of_range) {
    throw BadInput(option + ": '" + text + "' is too large");
  }
  // from_chars stops at the first character that is no digit and still reports success, so "12x"
  // is caught only by end falling short of the text's end. A sign or a leading space fails at
  // once, and "010" reads as 10.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    throw BadInput(option + ": '" + text + "' is not a whole number");
  }
  return value;
}

// A scale as a person writes one, "0.5", above 0 and at most 1.
double scaleNumber(const std::string& option, const std::string& text) {
  double value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  // Written !(value > 0) so that "nan", which from_chars accepts, is refused too; value <= 0 would
  // be false for it. The fixed format stops at an exponent, so "5e-1" fails on the characters left
  // over.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !(value > 0) ||
      value > 1) {
    throw BadInput(option + ": '" + text + "' is not a number above 0 and at most 1");
  }
  return value;
}

// The help names options as "-h, --help", and tells after an option's text what it needs and
// what it cannot go with, from the very declarations the parser checks; lines end before
// column 80.
class Help : public CLI::Formatter {
 public:
  static constexpr size_t kNameColumns = 20, kLineColumns = 80;

  Help() { column_width(kNameColumns); }

  std::string make_option_name(const CLI::Option* option, bool positional) const override {
    std::string names;
    for (const char c : CLI::Formatter::make_option_name(option, positional)) {
      names += c == ',' ? std::string(", ") : std::string(1, c);
    }
    return names;
  }
  std::string make_option_opts(const CLI::Option* option) const override {
    const std::string& type = option->get_type_name();
    return type.empty() ? type : " " + type;
  }
  std::string make_option_desc(const CLI::Option* option) const override {
    std::string text = option->get_description();
    append(text, "needs", option->get_needs());
    append(text, "not with", option->get_excludes());
    return wrapped(text, kLineColumns - kNameColumns, "");
  }

 private:
  static void append(std::string& text, const char* relation, const std::set<CLI::Option*>& to) {
    std::vector<std::string> names;
    for (const CLI::Option* option : to) {
      names.push_back(option->get_name());
    }
    std::sort(names.begin(), names.end());
    for (size_t i = 0; i < names.size(); ++i) {
      text += (i == 0 ? std::string("; ") + relation + " " : std::string(" or ")) + names[i];
    }
  }
};

using Pairs = std::vector<std::pair<const CLI::Option*, const CLI::Option*>>;

// The first relation the arguments break, in the program's words and in the order it was
// declared; CLI11 found it too, and says it in its own.
std::string brokenRelation(const Pairs& conflicts, const Pairs& needs) {
  // Conflicts come before needs: "--movie a.gif --matches 5" without a seed is told as --movie and
  // --matches in conflict, not as --matches needing --seed.
  for (const auto& [option, other] : conflicts) {
    if (option->count() > 0 && other->count() > 0) {
      return option->get_name() + " and " + other->get_name() + " conflict";
    }
  }
  for (const auto& [option, needed] : needs) {
    if (option->count() > 0 && needed->count() == 0) {
      return option->get_name() + " needs " + needed->get_name();
    }
  }
  // Reached only if no listed pair is broken; the callers ask after CLI11 has reported one, so the
  // lists must hold the relations CLI11 knows.
  return {};
}

// Every option, declared to CLI11 with its help text, what it needs and what it cannot go with.
// The values whose defaults or bounds hang on other options wait here until all are read.
class OptionTable {
 public:
  explicit OptionTable(Options& options) : options_(options), app_(kAbout, "vantle-sim") {
    app_.formatter(std::make_shared<Help>());
    app_.set_help_flag("-h,--help", "prints this text and exits");
    app_.set_version_flag("--version", "vantle-sim " VANTLE_VERSION,
                          "prints the version and exits");
    // Unknown and repeated arguments are told below, in the program's own words.
    app_.allow_extras();
    app_.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    declareSingleRun();
    declareSeries();
    declareMovie();
    declareRelations();
    app_.footer(footer());
  }

  // "one of --seed and --draws is needed", as the help says it and an error does.
  std::string sourceNeeded() const {
    return "one of " + seed_->get_name() + " and " + draws_->get_name() + " is needed";
  }

  // Reads the arguments into the options; the help or the version when one is asked for.
  std::optional<CommandLine> read(int argc, const char* const* argv) {
    refuseEmptyValues(argc, argv);
    try {
      app_.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
      return CommandLine{{}, app_.help(), "the help"};
    } catch (const CLI::CallForVersion& version) {
      return CommandLine{{}, std::string(version.what()) + "\n", "the version"};
    } catch (const CLI::RequiresError&) {
      throw BadInput(brokenRelation(conflicts_, needs_));
    } catch (const CLI::ExcludesError&) {
      throw BadInput(brokenRelation(conflicts_, needs_));
    } catch (const CLI::ArgumentMismatch& error) {
      // CLI11 says so of the last argument, an option whose value never came.
      const CLI::Option* option = app_.get_option_no_throw(argc > 1 ? argv[argc - 1] : "");
      throw BadInput(option != nullptr ? option->get_name() + " needs a value" : error.what());
    } catch (const CLI::ParseError& error) {
      throw BadInput(error.what());
    }
    refuseLeftovers();
    settle();
    return std::nullopt;
  }

 private:
  // "--name=" with nothing after it, which CLI11 would take the next argument for, and a value
  // given to a flag, which CLI11 would read as true or false ("--trace=0").
  void refuseEmptyValues(int argc, const char* const* argv) const {
    for (int i = 1; i < argc; ++i) {
      const std::string_view arg = argv[i];
      const size_t equals = arg.find('=');
      if (!arg.starts_with("--") || equals == std::string_view::npos) {
        continue;
      }
      const CLI::Option* option = app_.get_option_no_throw(std::string(arg.substr(0, equals)));
      if (option != nullptr && option->get_expected_max() == 0) {
        throw BadInput(option->get_name() + " takes no value");
      }
      if (option != nullptr && equals + 1 == arg.size()) {
        throw BadInput(option->get_name() + " needs a value");
      }
    }
  }

  void declareSingleRun() {
    seed_ = number("--seed", "N", options_.seed, 0,
                   "the game's random source seeded with N; its stir reads a simulated time of "
                   "day, n x " +
                       kPeriod + " past midnight during period n");
    draws_ = file("--draws", options_.drawsFile,
                  "the random values instead, one decimal number in [0, 1) a line");
    keys_ = file("--keys", options_.keysFile,
                 "key presses in the order of their ticks, lines \"TICK KEY\" with KEY up, down, "
                 "left, right or a key code");
    autopilot_ = app_.add_flag("--autopilot", options_.autopilot,
                               "the user's seeker steps toward the glisp whenever it sees it");
    ticksOption_ =
        number("--ticks", "N", ticks_, 0,
               "the most ticks to run, per match (default " + std::to_string(options_.ticks) + ")");
    trace_ = app_.add_flag("--trace", options_.trace,
                           "one JSON line of the state per tick, then a line for the end");
  }

  void declareSeries() {
    matches_ = number("--matches", "M", options_.matches, 1,
                      "plays M matches with seeds N, N+1, ... under the autopilot and reports");
    idle_ = app_.add_flag("--idle", options_.idle, "the user's seeker never moves");
    jobs_ = number("--jobs", "N", options_.jobs, 1,
                   "plays on N threads (default: one for each core); the report is the same for "
                   "every N");
    heatmap_ = named(
        "--heatmap", kHeatmapBuiltIn,
        [this](const std::string& name) { options_.heatmapFile = name; },
        "where the glisp, the pombel and the user's seeker were, as a PNG picture");
  }

  void declareMovie() {
    movie_ = named(
        "--movie", kMovieBuiltIn,
        [this](const std::string& name) { options_.movie.emplace().file = name; },
        "the match as an animated GIF, each frame the field as the field window "
        "paints it after a tick; the last held 2 s with the end message under the "
        "field");
    every_ = number("--movie-every", "K", movieEvery_, 1,
                    "a frame every K ticks, each shown K x " + kPeriod + " (default 1)");
    from_ = number("--movie-from", "T", movieFrom_, 0,
                   "the first frame after tick T, at most --ticks (default 0: the field as the "
                   "match opens); a run that ends sooner: its last frame alone");
    to_ = number("--movie-to", "T", movieTo_, 0,
                 "the last frame after tick T, at most --ticks (default: the run's last tick)");
    scale_ = app_.add_option_function<std::string>(
                     "--movie-scale",
                     [this](const std::string& value) {
                       movieScale_ = scaleNumber("--movie-scale", value);
                     },
                     "the frames S times the field's size, 0 < S <= 1 (default 1)")
                 ->type_name("S");
  }

  void declareRelations() {
    conflict(seed_, draws_);
    conflict(keys_, autopilot_);
    conflict(matches_, trace_);
    conflict(matches_, keys_);
    conflict(idle_, autopilot_);
    need(matches_, seed_);
    need(idle_, matches_);
    need(jobs_, matches_);
    need(heatmap_, matches_);
    conflict(movie_, matches_);
    for (CLI::Option* part : {every_, from_, to_, scale_}) {
      need(part, movie_);
    }
  }

  // What the option list cannot say of one option: which are needed, and who moves the seeker.
  std::string footer() const {
    std::string inputs =
        sourceNeeded() + ". In a single run the user's seeker stands still unless " +
        autopilot_->get_name() + " or " + keys_->get_name() +
        " moves it; a series plays it on the autopilot unless " + idle_->get_name() +
        ". The lines of " + draws_->get_name() + " and " + keys_->get_name() +
        " are read as the match takes them; a file's are all checked first, a pipe's when the "
        "match comes to them, after the trace before them.";
    inputs.front() = char(std::toupper(static_cast<unsigned char>(inputs.front())));
    return "Input:\n  " + wrapped(inputs, Help::kLineColumns - 3, "  ") + kOutputHelp +
           exitStatusHelp();
  }

  CLI::Option* number(const std::string& name, const char* type, std::optional<uint64_t>& slot,
                      uint64_t least, const std::string& text) {
    const auto store = [name, &slot, least](const std::string& value) {
      slot = wholeNumber(name, value);
      if (*slot < least) {
        throw BadInput(name + " needs at least " + std::to_string(least));
      }
    };
    return app_.add_option_function<std::string>(name, store, text)->type_name(type);
  }
  CLI::Option* file(const std::string& name, std::optional<std::string>& slot,
                    const std::string& text) {
    return named(
        name, true, [&slot](const std::string& value) { slot = value; }, text);
  }
  // An option whose value names a file, refused at once when it is empty or, for a picture,
  // when this simulator was built without Qt to draw it.
  CLI::Option* named(const std::string& name, bool builtIn,
                     const std::function<void(const std::string&)>& store,
                     const std::string& text) {
    const auto checked = [name, builtIn, store](const std::string& value) {
      if (!builtIn) {
        throw BadInput(name +
                       " is not built in: this vantle-sim was built without Qt (VANTLE_SHELL=OFF)");
      }
      if (value.empty()) {
        throw BadInput(name + ": no file name given");
      }
      store(value);
    };
    return app_.add_option_function<std::string>(name, checked, text)->type_name("FILE");
  }
  void conflict(CLI::Option* option, CLI::Option* other) {
    option->excludes(other);
    conflicts_.emplace_back(option, other);
  }
  void need(CLI::Option* option, CLI::Option* needed) {
    option->needs(needed);
    needs_.emplace_back(option, needed);
  }

  void refuseLeftovers() const {
    if (const std::vector<std::string> extra = app_.remaining(); !extra.empty()) {
      const std::string& first = extra.front();
      throw BadInput((first.starts_with('-') ? "unknown option '" : "unexpected argument '") +
                     first + "'");
    }
    for (const CLI::Option* option : app_.get_options()) {
      if (option->count() > 1) {
        throw BadInput(option->get_name() + " given twice");
      }
    }
  }

  // The defaults and the bounds that hang on more than one option, before anything is played.
  void settle() {
    if (!options_.seed && !options_.drawsFile) {
      throw BadInput(sourceNeeded());
    }
    options_.ticks = ticks_.value_or(options_.ticks);
    if (!options_.movie) {
      return;
    }
    MovieOptions& stretch = *options_.movie;
    stretch.every = movieEvery_.value_or(stretch.every);
    stretch.from = movieFrom_.value_or(stretch.from);
    stretch.to = movieTo_;
    stretch.scale = movieScale_.value_or(stretch.scale);
    const auto refuseAfter = [](const CLI::Option* option, uint64_t tick, const CLI::Option* bound,
                                uint64_t boundTick) {
      if (tick > boundTick) {
        throw BadInput(option->get_name() + " " + std::to_string(tick) + " is after " +
                       bound->get_name() + " " + std::to_string(boundTick));
      }
    };
    if (stretch.to) {
      refuseAfter(from_, stretch.from, to_, *stretch.to);
      refuseAfter(to_, *stretch.to, ticksOption_, options_.ticks);
    }
    refuseAfter(from_, stretch.from, ticksOption_, options_.ticks);
  }

  Options& options_;
  CLI::App app_;
  std::optional<uint64_t> ticks_, movieEvery_, movieFrom_, movieTo_;
  std::optional<double> movieScale_;
  CLI::Option *seed_ = nullptr, *draws_ = nullptr, *keys_ = nullptr, *autopilot_ = nullptr,
              *ticksOption_ = nullptr, *trace_ = nullptr;
  CLI::Option *matches_ = nullptr, *idle_ = nullptr, *jobs_ = nullptr, *heatmap_ = nullptr;
  CLI::Option *movie_ = nullptr, *every_ = nullptr, *from_ = nullptr, *to_ = nullptr,
              *scale_ = nullptr;
  Pairs conflicts_, needs_;
};

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  if (std::optional<CommandLine> text = OptionTable(line.options).read(argc, argv)) {
    return *std::move(text);
  }
  return line;
}

}  // namespace vantle::sim
