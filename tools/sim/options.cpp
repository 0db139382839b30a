/*
 * Turns the program's arguments into a CommandLine, and a complaint about them into a BadInput.
 * CLI11 splits the arguments, and callbacks given to it check values and store them while the
 * parse runs. Relations between options are declared to CLI11, which enforces them and from which
 * Help prints them, and also listed as pairs, from which brokenRelation words the error. Unknown
 * and repeated arguments are let through the parse and looked for after it, as are the rules that
 * CLI11 is not told.
 */
#include "options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "bad_input.h"
#include "exit_status.h"
#include "heatmap.h"
#include "movie.h"

namespace vantle::sim {

namespace {

constexpr const char* kAbout =
    "Plays the match without windows, period by period as the field window runs it.";

constexpr const char* kFooter = R"(Output:
  Without --trace a single run prints one line,
  "tick N: MESSAGE; team1 T1, team2 T2; VERDICT", with "no catch" for the
  message and no verdict when the tick limit ends it.

Exit status:
)";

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
  // For --matches the ending becomes "; needs --seed; not with --keys or --movie or --trace":
  // excludes works both ways in CLI11, so a conflict declared on --movie shows here as well.
  std::string make_option_desc(const CLI::Option* option) const override {
    std::string text = option->get_description();
    append(text, "needs", option->get_needs());
    append(text, "not with", option->get_excludes());
    return wrapped(text);
  }

 private:
  static void append(std::string& text, const char* relation, const std::set<CLI::Option*>& to) {
    std::vector<std::string> names;
    for (const CLI::Option* option : to) {
      names.push_back(option->get_name());
    }
    // The set is ordered by pointer, which can change from run to run; sorting by name keeps the
    // help text the same.
    std::sort(names.begin(), names.end());
    for (size_t i = 0; i < names.size(); ++i) {
      text += (i == 0 ? std::string("; ") + relation + " " : std::string(" or ")) + names[i];
    }
  }
  // The text in lines that fit beside the names, broken between words.
  static std::string wrapped(const std::string& text) {
    std::string lines;
    size_t lineStart = 0;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
      if (lines.size() > lineStart) {
        // With 60 columns to fill, a line of 55 characters takes a word of 4 (55 + 1 + 4 = 60) but
        // not one of 5. lineStart is the index in lines where the current line begins, so it moves
        // past a line break just added. A word longer than 60 gets a line to itself, uncut.
        const bool fits = lines.size() - lineStart + 1 + word.size() <= kLineColumns - kNameColumns;
        lines += fits ? " " : "\n";
        lineStart = fits ? lineStart : lines.size();
      }
      lines += word;
    }
    return lines;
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

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  Options& options = line.options;
  // Kept apart from options.ticks, whose default is quoted in the help and stands unless --ticks
  // is given.
  std::optional<uint64_t> ticks;

  CLI::App app(kAbout, "vantle-sim");
  app.formatter(std::make_shared<Help>());
  app.footer(kFooter + exitStatusHelp());
  app.set_help_flag("-h,--help", "prints this text and exits");
  app.set_version_flag("--version", "vantle-sim " VANTLE_VERSION, "prints the version and exits");
  // Unknown and repeated arguments are told below, in the program's own words.
  app.allow_extras();
  // Has to precede the options below, which copy these defaults when they are added. TakeLast lets
  // a repeated option through the parse, while count() still tells how often it came.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

  const auto number = [&app](const std::string& name, const char* type,
                             std::optional<uint64_t>& slot, uint64_t least,
                             const std::string& text) {
    // Runs inside app.parse, after number has returned: name and least are therefore copied, while
    // slot refers to a variable of parseCommandLine that is still alive then.
    const auto store = [name, &slot, least](const std::string& value) {
      slot = wholeNumber(name, value);
      if (*slot < least) {
        throw BadInput(name + " needs at least " + std::to_string(least));
      }
    };
    return app.add_option_function<std::string>(name, store, text)->type_name(type);
  };
  const auto file = [&app](const std::string& name, std::optional<std::string>& slot,
                           const std::string& text) {
    const auto store = [name, &slot](const std::string& value) {
      if (value.empty()) {
        throw BadInput(name + ": no file name given");
      }
      slot = value;
    };
    return app.add_option_function<std::string>(name, store, text)->type_name("FILE");
  };

  CLI::Option* seed = number("--seed", "N", options.seed, 0,
                             "the game's random source seeded with N; its stir reads a simulated "
                             "time of day, n x 50 ms past midnight during period n");
  CLI::Option* draws = file("--draws", options.drawsFile,
                            "the random values instead, one decimal number in [0, 1) a line");
  CLI::Option* keys = file("--keys", options.keysFile,
                           "key presses, lines \"TICK KEY\" with KEY up, down, left, right or a "
                           "key code");
  CLI::Option* autopilot = app.add_flag("--autopilot", options.autopilot,
                                        "the user's seeker steps toward the glisp whenever it "
                                        "sees it");
  number("--ticks", "N", ticks, 0,
         "the most ticks to run, per match (default " + std::to_string(options.ticks) + ")");
  CLI::Option* trace = app.add_flag("--trace", options.trace,
                                    "one JSON line of the state per tick, then a line for the end");
  CLI::Option* matches = number("--matches", "M", options.matches, 1,
                                "plays M matches with seeds N, N+1, ... under the autopilot and "
                                "reports");
  CLI::Option* idle = app.add_flag("--idle", options.idle, "the user's seeker never moves");
  CLI::Option* jobs = number("--jobs", "N", options.jobs, 1,
                             "plays on N threads (default: one for each core); the report is the "
                             "same for every N");
  // The option is declared even where kHeatmapBuiltIn is false, so the help and the relations stay
  // the same and only its use is refused.
  const auto drawHeatmap = [&options](const std::string& value) {
    if (!kHeatmapBuiltIn) {
      throw BadInput(
          "--heatmap is not built in: this vantle-sim was built without Qt (VANTLE_SHELL=OFF)");
    }
    if (value.empty()) {
      throw BadInput("--heatmap: no file name given");
    }
    options.heatmapFile = value;
  };
  CLI::Option* heatmap =
      app.add_option_function<std::string>(
             "--heatmap", drawHeatmap,
             "where the glisp, the pombel and the user's seeker were, as a PNG picture")
          ->type_name("FILE");
  const auto makeMovie = [&options](const std::string& value) {
    if (!kMovieBuiltIn) {
      throw BadInput(
          "--movie is not built in: this vantle-sim was built without Qt (VANTLE_SHELL=OFF)");
    }
    options.movie.emplace().file = value;
  };
  CLI::Option* movie =
      app.add_option_function<std::string>(
             "--movie", makeMovie,
             "the match as an animated GIF, each frame the field as the field window paints it "
             "after a tick; the last held 2 s with the end message under the field")
          ->type_name("FILE");
  // Filled by their own callbacks and moved into options.movie after the parse, as that exists
  // only once --movie's callback has run. The arguments may thus come in any order.
  std::optional<uint64_t> movieEvery, movieFrom, movieTo;
  std::optional<double> movieScale;
  CLI::Option* every = number("--movie-every", "K", movieEvery, 1,
                              "a frame every K ticks, each shown K x 50 ms (default 1)");
  CLI::Option* from = number("--movie-from", "T", movieFrom, 0,
                             "the first frame after tick T (default 0: the field as the match "
                             "opens)");
  CLI::Option* to = number("--movie-to", "T", movieTo, 0,
                           "the last frame after tick T (default: the run's last tick)");
  CLI::Option* scale = app.add_option_function<std::string>(
                              "--movie-scale",
                              [&movieScale](const std::string& value) {
                                movieScale = scaleNumber("--movie-scale", value);
                              },
                              "the frames S times the field's size, 0 < S <= 1 (default 1)")
                           ->type_name("S");
  Pairs conflicts, needs;
  // Relations have to go through conflict and need: a direct excludes or needs call would be
  // enforced, but brokenRelation could not find it and the message would be empty.
  const auto conflict = [&conflicts](CLI::Option* option, CLI::Option* other) {
    option->excludes(other);
    conflicts.emplace_back(option, other);
  };
  const auto need = [&needs](CLI::Option* option, CLI::Option* needed) {
    option->needs(needed);
    needs.emplace_back(option, needed);
  };
  conflict(seed, draws);
  conflict(keys, autopilot);
  conflict(matches, trace);
  conflict(matches, keys);
  conflict(idle, autopilot);
  need(matches, seed);
  need(idle, matches);
  need(jobs, matches);
  need(heatmap, matches);
  conflict(movie, matches);
  for (CLI::Option* part : {every, from, to, scale}) {
    need(part, movie);
  }

  // The handlers go from the particular to the general: the CLI11 types named before ParseError
  // derive from it, so ParseError first would take them all, the help and version requests
  // included.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    line.text = app.help();
    line.textName = "the help";
    return line;
  } catch (const CLI::CallForVersion& version) {
    line.text = std::string(version.what()) + "\n";
    line.textName = "the version";
    return line;
  } catch (const CLI::RequiresError&) {
    throw BadInput(brokenRelation(conflicts, needs));
  } catch (const CLI::ExcludesError&) {
    throw BadInput(brokenRelation(conflicts, needs));
  } catch (const CLI::ArgumentMismatch& error) {
    // CLI11 says so of the last argument, "--seed" or "--seed=", an option whose value never came.
    const std::string last = argc > 1 ? argv[argc - 1] : "";
    // "--seed=" is cut at the equals sign to find the option --seed; a last argument that names no
    // option yields null and CLI11's own text.
    const CLI::Option* option = app.get_option_no_throw(last.substr(0, last.find('=')));
    throw BadInput(option != nullptr ? option->get_name() + " needs a value" : error.what());
  } catch (const CLI::ParseError& error) {
    throw BadInput(error.what());
  }

  if (const std::vector<std::string> extra = app.remaining(); !extra.empty()) {
    const std::string& first = extra.front();
    throw BadInput((first.starts_with('-') ? "unknown option '" : "unexpected argument '") + first +
                   "'");
  }
  for (const CLI::Option* option : app.get_options()) {
    // "--seed 1 --seed 2" has stored 2 by now, but count() is 2 and the command line is refused.
    if (option->count() > 1) {
      throw BadInput(option->get_name() + " given twice");
    }
  }
  // Both at once are already refused as a conflict, so past this point exactly one source of
  // random values is set.
  if (!options.seed && !options.drawsFile) {
    throw BadInput("one of " + seed->get_name() + " and " + draws->get_name() + " is needed");
  }
  options.ticks = ticks.value_or(options.ticks);
  if (options.movie) {
    MovieOptions& stretch = *options.movie;
    stretch.every = movieEvery.value_or(stretch.every);
    stretch.from = movieFrom.value_or(stretch.from);
    stretch.to = movieTo;
    stretch.scale = movieScale.value_or(stretch.scale);
    // Equal ends pass; 10 and 5 give "--movie-from 10 is after --movie-to 5". Without --movie-to
    // there is no end to compare.
    if (stretch.to && *stretch.to < stretch.from) {
      throw BadInput(from->get_name() + " " + std::to_string(stretch.from) + " is after " +
                     to->get_name() + " " + std::to_string(*stretch.to));
    }
  }
  return line;
}

}  // namespace vantle::sim
