#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "movie.h"
#include "sim_run.h"

namespace vantle::sim::test {
namespace {

// The text in says may be any part of the error output, so a row can give just the file and line
// number, or the start of a longer message.
struct BadCase {
  std::vector<std::string> args;
  std::string says;
};

TEST(SimOptions, RefusesBadArgumentsAndInputsBeforePrintingAnything) {
  const std::string draws = writeFile("fine.draws", "0.5\n0\n");
  const std::string keys = writeFile("fine.keys", "1 up\n");
  const std::string tooBig = writeFile("too_big.draws", "0.25\n0.999999999\n");
  const std::string negative = writeFile("negative.draws", "-0.5\n");
  const std::string word = writeFile("word.draws", "0.1\n\nhalf\n");
  const std::string exponent = writeFile("exponent.draws", "1e-3\n");
  const std::string badKey = writeFile("bad_key.keys", "# plan\n1 up\n2 jump\n");
  const std::string tickZero = writeFile("tick_zero.keys", "0 up\n");
  const std::string noKey = writeFile("no_key.keys", "\n3\n");
  const std::string signedCode = writeFile("signed_code.keys", "3 -38\n");
  const std::string backwards = writeFile("backwards.keys", "2 up\n5 left\n5 up\n3 down\n9 up\n");
  // Bad lines far past what a one-tick run takes: a file is checked whole before the play.
  std::string zeros;
  for (int i = 0; i < 1500; ++i) {
    zeros += "0\n";
  }
  const std::string lateWord = writeFile("late_word.draws", zeros + "half\n");
  const std::string missing = "/nonexistent/vantle.draws";
  const std::string folder = makeFolder("a_folder.draws");
  // Lines of more than 4096 bytes: blanks after a number, a comment, a file without a line end.
  const std::string longLine = writeFile("long_line.draws", "0.5\n0.25" + std::string(4093, ' '));
  const std::string longComment = writeFile("long_comment.keys", "# " + std::string(5000, '-'));
  const std::string noLineEnd = writeFile("no_line_end.draws", std::string(1 << 20, '\0'));
  const std::string lateMark = writeFile("late_mark.draws",
                                         "0.5\n\xEF\xBB\xBF"
                                         "0\n");

  const std::vector<BadCase> cases{
      {{"--seed", "1", "--frobnicate"}, "unknown option '--frobnicate'"},
      {{"--seed", "1", "stray"}, "unexpected argument 'stray'"},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed="}, "--seed needs a value"},
      {{"--seed", "1", "--ticks"}, "--ticks needs a value"},
      // An equals sign and nothing after it never takes the next argument for the value.
      {{"--seed", "1", "--jobs=", "--matches", "3"}, "--jobs needs a value"},
      {{"--seed=1", "--ticks=", "--trace"}, "--ticks needs a value"},
      {{"--draws=", "--seed", "1"}, "--draws needs a value"},
      {{"--seed", "1", "--keys=", "--autopilot"}, "--keys needs a value"},
      {{"--seed", "1", "--matches", "2", "--heatmap=", "--ticks", "1"}, "--heatmap needs a value"},
      {{"--seed", "1", "--trace="}, "--trace takes no value"},
      {{"--seed", "1", "--autopilot=0"}, "--autopilot takes no value"},
      {{"--seed", "12x"}, "--seed: '12x' is not a whole number"},
      {{"--seed", "-1"}, "--seed: '-1' is not a whole number"},
      {{"--seed", "+1"}, "--seed: '+1' is not a whole number"},
      {{"--seed", "0x10"}, "--seed: '0x10' is not a whole number"},
      {{"--seed", "18446744073709551616"}, "--seed: '18446744073709551616' is too large"},
      {{"--seed", "1", "--ticks", "many"}, "--ticks: 'many' is not a whole number"},
      {{"--seed=1", "--ticks=1.5"}, "--ticks: '1.5' is not a whole number"},
      {{"--seed", "1", "--seed", "2"}, "--seed given twice"},
      {{"--seed", "1", "--trace", "--trace"}, "--trace given twice"},
      {{"--seed", "1", "--draws", draws}, "--seed and --draws conflict"},
      {{"--seed", "1", "--keys", keys, "--autopilot"}, "--keys and --autopilot conflict"},
      {{"--ticks", "5"}, "one of --seed and --draws is needed"},
      {{"--matches", "3"}, "--matches needs --seed"},
      {{"--matches", "3", "--draws", draws}, "--matches needs --seed"},
      {{"--seed", "1", "--matches", "3", "--trace"}, "--matches and --trace conflict"},
      {{"--seed", "1", "--matches", "3", "--keys", keys}, "--matches and --keys conflict"},
      {{"--seed", "1", "--matches", "3", "--idle", "--autopilot"}, "--idle and --autopilot"},
      {{"--seed", "1", "--matches", "0"}, "--matches needs at least 1"},
      {{"--seed", "1", "--idle"}, "--idle needs --matches"},
      {{"--seed", "1", "--jobs", "2"}, "--jobs needs --matches"},
      {{"--seed", "1", "--matches", "3", "--jobs", "0"}, "--jobs needs at least 1"},
      {{"--draws", missing}, missing + ": cannot be read: no such file or directory"},
      {{"--seed", "1", "--keys", missing}, missing + ": cannot be read: no such file or directory"},
      {{"--draws", folder}, folder + ": cannot be read: is a directory"},
      {{"--seed", "1", "--keys", folder}, folder + ": cannot be read: is a directory"},
      {{"--draws", "/dev/zero"},
       "/dev/zero: cannot be read: is a character device, not a file or a pipe"},
      {{"--seed", "1", "--keys", "/dev/zero"}, "/dev/zero: cannot be read: is a character device"},
      {{"--draws", ""}, "--draws: no file name given"},
      {{"--seed", "1", "--keys", ""}, "--keys: no file name given"},
      {{"--draws", longLine}, longLine + ":2: line too long, more than 4096 bytes"},
      {{"--seed", "1", "--keys", longComment}, longComment + ":1: line too long"},
      {{"--draws", noLineEnd}, noLineEnd + ":1: line too long"},
      {{"--draws", lateMark}, lateMark + ":2: not a decimal number"},
      {{"--draws", tooBig, "--trace"}, tooBig + ":2: not a decimal number in [0, 1)"},
      {{"--draws", negative}, negative + ":1:"},
      {{"--draws", word}, word + ":2:"},
      {{"--draws", exponent}, exponent + ":1:"},
      {{"--draws", draws, "--keys", badKey, "--trace"}, badKey + ":3: not 'TICK KEY'"},
      {{"--draws", draws, "--keys", tickZero}, tickZero + ":1:"},
      {{"--draws", draws, "--keys", noKey}, noKey + ":2:"},
      {{"--draws", draws, "--keys", signedCode}, signedCode + ":1:"},
      {{"--draws", draws, "--keys", backwards, "--trace"},
       backwards + ":4: tick 3 after tick 5: the presses go in the order of their ticks"},
      {{"--draws", lateWord, "--ticks", "1", "--trace"}, lateWord + ":1501: not a decimal"},
  };
  for (const BadCase& bad : cases) {
    const SimResult result = runWith(bad.args);
    SCOPED_TRACE(bad.says);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find(bad.says), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
}

// A pipe of this test program's own, holding the text and closed for writing, by a name that
// opens it.
class Pipe {
 public:
  // The whole text is written before anyone reads, so it must fit in the pipe's buffer, or write
  // would block for good. The longest text used here is 8192 bytes.
  explicit Pipe(std::string_view text) {
    EXPECT_EQ(pipe(ends_), 0);
    EXPECT_EQ(write(ends_[1], text.data(), text.size()), ssize_t(text.size()));
    // With no writer left, a reader gets an end of file after the text instead of waiting for
    // more.
    close(ends_[1]);
  }
  ~Pipe() { close(ends_[0]); }
  // The name stands for an open descriptor, so it is good only while this object lives. What one
  // run has read is gone for the next, so each run needs a Pipe of its own.
  std::string name() const { return "/dev/fd/" + std::to_string(ends_[0]); }

 private:
  // As pipe() fills them: the reading end first, then the writing end.
  int ends_[2];
};

TEST(SimInput, APipesBadLineIsToldWithItsLineWhenTheMatchComesToIt) {
  // A pipe cannot be read twice: its lines are checked as the match takes them.
  std::string draws;
  for (int i = 0; i < 200; ++i) {
    draws += "0.5\n";
  }
  const Pipe piped(draws + "half\n");
  const SimResult result = runWith({"--draws", piped.name(), "--trace"});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find(piped.name() + ":201: not a decimal number in [0, 1): 'half'"),
            std::string::npos)
      << result.err;
  EXPECT_TRUE(result.out.starts_with(R"({"tick":0,)")) << result.out;
}

TEST(SimInput, ReadsLinesOfUpTo4096BytesFromAFileOrAPipe) {
  // The 4 characters of 0.25 and 4092 blanks make exactly 4096 bytes, the longest line allowed.
  // One blank more, as in long_line.draws, is refused.
  const std::string draws = "0.5\n0.25" + std::string(4092, ' ') + "\n0\n";
  // Stopping at tick 0 lets three draws be enough; running out of them would give status 3.
  const SimResult fromFile = runWith({"--draws", writeFile("long.draws", draws), "--ticks", "0"});
  EXPECT_EQ(fromFile.status, 0) << fromFile.err;
  const Pipe piped(draws);
  const SimResult fromPipe = runWith({"--draws", piped.name(), "--ticks", "0"});
  EXPECT_EQ(fromPipe.status, 0) << fromPipe.err;
  EXPECT_EQ(fromPipe.out, fromFile.out);

  // A pipe that brings no line end is cut off too.
  const Pipe endless(std::string(8192, '0'));
  // Twice the limit without a line end: the reader can refuse the line as soon as it passes 4096
  // bytes, without looking for its end.
  const SimResult cut = runWith({"--draws", endless.name()});
  EXPECT_EQ(cut.status, 2);
  EXPECT_NE(cut.err.find(endless.name() + ":1: line too long"), std::string::npos) << cut.err;
}

struct QuotedCase {
  std::vector<std::string> args;  // the file's name follows
  // The bad line goes without its line end; shown is the tail of the message, from the opening
  // quote to the newline.
  std::string line, shown;
};

TEST(SimInput, QuotesABadLinesStartWithControlsAndForeignBytesEscapedAndSaysHowLongItWas) {
  const std::vector<QuotedCase> cases{
      {{"--draws"}, "half", "'half'\n"},
      // 40 characters: 8 before the x's, 2999 bytes in all.
      {{"--draws"},
       "\x01\x1b[2J\xC3\xA9\xFF\\" + std::string(2990, 'x'),
       "'\\x01\\x1b[2J\xC3\xA9\\xff\\\\" + std::string(32, 'x') + "'... (2999 bytes)\n"},
      // A C1 control, an overlong slash, a surrogate, a die, and a character cut short.
      {{"--draws"},
       "7\xC2\x9B\xC0\xAF\xED\xA0\x80\xF0\x9F\x8E\xB2\xE2\x82",
       "'7\\xc2\\x9b\\xc0\\xaf\\xed\\xa0\\x80\xF0\x9F\x8E\xB2\\xe2\\x82'\n"},
      {{"--seed", "1", "--keys"}, "3 \x1b]0;title\x07", "'3 \\x1b]0;title\\x07'\n"},
      // A byte-order mark that does not start the file, a zero-width space, a right-to-left
      // override and a soft hyphen show as nothing on a terminal.
      {{"--draws"}, "0.5\xEF\xBB\xBF", "'0.5\\xef\\xbb\\xbf'\n"},
      {{"--draws"},
       "0\xE2\x80\x8B.5\xE2\x80\xAE\xC2\xAD\xC3\xA9",
       "'0\\xe2\\x80\\x8b.5\\xe2\\x80\\xae\\xc2\\xad\xC3\xA9'\n"},
  };
  for (const QuotedCase& c : cases) {
    SCOPED_TRACE(c.shown);
    const std::string file = writeFile("bad.lines", c.line + "\n");
    std::vector<std::string> args = c.args;
    args.push_back(file);
    const SimResult result = runWith(args);
    EXPECT_EQ(result.status, 2);
    const std::string says = result.err.substr(0, result.err.find("\n(vantle-sim --help") + 1);
    EXPECT_TRUE(says.starts_with("vantle-sim: " + file + ":1: not ")) << says;
    EXPECT_TRUE(says.ends_with(": " + c.shown)) << says;
  }
}

TEST(SimInput, LeavesOutAByteOrderMarkAtTheStartOfAFile) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  // Each call overwrites the same two files, so the runs must follow one another. The trace is
  // part of the compared output, which makes a difference in the tick played visible.
  const auto run = [](std::string_view draws, std::string_view keys) {
    return runWith({"--draws", writeFile("marked.draws", draws), "--keys",
                    writeFile("marked.keys", keys), "--ticks", "1", "--trace"});
  };
  const SimResult plain = run("0.5\n0\n0.3\n0.6\n0.45\n0.1\n", "1 left\n");
  ASSERT_EQ(plain.status, 0) << plain.err;
  // In the second text the mark comes right before a #, and the line must still be taken as a
  // comment.
  for (const std::string_view keys : {"1 left\n", "# plan\n1 left\n"}) {
    const SimResult marked = run(std::string(kMark) + "0.5\n0\n0.3\n0.6\n0.45\n0.1\n",
                                 std::string(kMark) + std::string(keys));
    EXPECT_EQ(marked.status, 0) << marked.err;
    EXPECT_EQ(marked.out, plain.out);
  }
}

TEST(SimOptions, TakesAValueAfterAnEqualsSignOrAsTheNextArgumentInDecimal) {
  const SimResult spaced = runWith({"--seed", "10", "--ticks", "40", "--autopilot"});
  // The leading zero must not mean octal: 010 is ten, as in the spaced form, where a C-style
  // reading would give eight.
  const SimResult joined = runWith({"--seed=010", "--ticks=40", "--autopilot"});
  ASSERT_EQ(spaced.status, 0) << spaced.err;
  EXPECT_EQ(joined.status, 0) << joined.err;
  EXPECT_EQ(joined.out, spaced.out);
  // Finding the text at position 0 also shows that the match was still on at tick 40.
  EXPECT_EQ(spaced.out.rfind("tick 40: ", 0), 0u) << spaced.out;
}

TEST(SimOptions, HelpListsEveryOptionWithItsValueAndRelationsWithinEightyColumns) {
  const SimResult help = runWith({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_NE(help.out.find("Usage: vantle-sim"), std::string::npos) << help.out;
  // Each option's line, from its name to the relation that ends its text.
  const std::vector<std::pair<std::string, std::string>> options{
      {"-h, --help", "exits"},
      {"--version", "exits"},
      {"--seed N", "not with --draws"},
      {"--draws FILE", "not with --seed"},
      {"--keys FILE", "not with --autopilot or --matches"},
      {"--autopilot", "not with --idle or --keys"},
      {"--ticks N", "(default 100000)"},
      {"--trace", "not with --matches"},
      {"--matches M", "needs --seed; not with --keys or --movie or --trace"},
      {"--idle", "needs --matches; not with --autopilot"},
      {"--jobs N", "needs --matches"},
      {"--heatmap FILE", "needs --matches"},
      {"--movie FILE", "not with --matches"},
      {"--movie-every K", "needs --movie"},
      {"--movie-from T", "needs --movie"},
      {"--movie-to T", "needs --movie"},
      {"--movie-scale S", "needs --movie"},
  };
  // An option's entry starts on a line of its own, indented by two, and goes on on lines
  // indented further.
  std::vector<std::string> entries;
  // Folds each wrapped entry into one line with single blanks, so the checks below do not depend
  // on where the help breaks its lines. Headings and other text match neither indent and are left
  // out.
  for (const std::string& line : linesOf(help.out)) {
    EXPECT_LE(line.size(), 80u) << line;
    if (line.rfind("  -", 0) == 0) {
      entries.push_back(line.substr(2));
    } else if (!entries.empty() && line.rfind("   ", 0) == 0) {
      entries.back().append(" ").append(line, line.find_first_not_of(' '));
    }
  }
  // Equal counts catch an option that the help lists and the table lacks; the search below catches
  // the reverse.
  ASSERT_EQ(entries.size(), options.size()) << help.out;
  for (const auto& [name, ends] : options) {
    const auto entry = std::find_if(entries.begin(), entries.end(), [&](const std::string& e) {
      // The blank after the name makes it match whole, so that "--seed N" would not accept an
      // entry for "--seed NAME".
      return e.rfind(name + " ", 0) == 0;
    });
    ASSERT_NE(entry, entries.end()) << name << " in\n" << help.out;
    EXPECT_TRUE(entry->ends_with(ends)) << *entry;
  }
  EXPECT_EQ(runWith({"-h"}).out, help.out);
  // Help wins over a match that the other arguments would start.
  EXPECT_EQ(runWith({"--seed", "1", "--help"}).out, help.out);
}

TEST(SimOptions, RefusesEveryNumberOutOfItsRangeBeforeTheFirstTraceLine) {
  // A trace prints its first line before the first tick: a bound checked later would follow it.
  const std::string movie = writeFile("out_of_range.gif", "");
  std::filesystem::remove(movie);
  const std::vector<BadCase> cases{
      {{"--seed", "18446744073709551616"}, "--seed: '18446744073709551616' is too large"},
      {{"--seed", "1", "--ticks", "18446744073709551616"}, "--ticks: '18446744073709551616' is"},
      {{"--seed", "1", "--ticks", "-1"}, "--ticks: '-1' is not a whole number"},
      {{"--seed", "1", "--movie", movie, "--movie-every", "0"}, "--movie-every needs at least 1"},
      {{"--seed", "1", "--ticks", "200", "--movie", movie, "--movie-from", "201"},
       "--movie-from 201 is after --ticks 200"},
      {{"--seed", "1", "--movie", movie, "--movie-from", "100001"},
       "--movie-from 100001 is after --ticks 100000"},
      {{"--seed", "1", "--ticks", "200", "--movie", movie, "--movie-to", "201"},
       "--movie-to 201 is after --ticks 200"},
      {{"--seed", "1", "--movie", movie, "--movie-from", "9", "--movie-to", "3"},
       "--movie-from 9 is after --movie-to 3"},
      {{"--seed", "1", "--movie", movie, "--movie-scale", "0"}, "--movie-scale: '0' is not"},
      {{"--seed", "1", "--movie", movie, "--movie-scale", "1.01"}, "--movie-scale: '1.01' is"},
      {{"--seed", "1", "--ticks", "3", "--movie", ""}, "--movie: no file name given"},
  };
  for (BadCase bad : cases) {
    if (!kMovieBuiltIn && std::ranges::find(bad.args, "--movie") != bad.args.end()) {
      bad.says = "--movie is not built in";
    }
    bad.args.push_back("--trace");
    const SimResult result = runWith(bad.args);
    SCOPED_TRACE(bad.says);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find(bad.says), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
  // The series' numbers, which a trace cannot go with.
  for (const BadCase& bad : std::vector<BadCase>{
           {{"--seed", "1", "--matches", "0"}, "--matches needs at least 1"},
           {{"--seed", "1", "--matches", "3", "--jobs", "0"}, "--jobs needs at least 1"},
           {{"--seed", "1", "--matches", "18446744073709551616"}, "--matches: '1844674"},
       }) {
    const SimResult result = runWith(bad.args);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find(bad.says), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
  EXPECT_FALSE(std::filesystem::exists(movie));
}

TEST(SimOptions, HelpSaysWhatEveryRunNeedsAndWhoMovesTheSeeker) {
  const std::string help = runWith({"--help"}).out;
  const std::string input = help.substr(0, help.find("\nOutput:\n"));
  std::string text;
  for (const std::string& line : linesOf(input.substr(input.find("\nInput:\n") + 1))) {
    text += line.substr(line.find_first_not_of(' ')) + " ";
  }
  EXPECT_EQ(text,
            "Input: One of --seed and --draws is needed. In a single run the user's seeker "
            "stands still unless --autopilot or --keys moves it; a series plays it on the "
            "autopilot unless --idle. The lines of --draws and --keys are read as the match "
            "takes them; a file's are all checked first, a pipe's when the match comes to them, "
            "after the trace before them. ");
  // The words are those of the error.
  EXPECT_NE(runWith({"--ticks", "5"}).err.find("one of --seed and --draws is needed"),
            std::string::npos);
}

TEST(SimOptions, HelpListsEveryExitStatus) {
  const std::string help = runWith({"--help"}).out;
  const size_t list = help.find("\nExit status:\n");
  ASSERT_NE(list, std::string::npos) << help;
  EXPECT_EQ(help.substr(list),
            "\nExit status:\n"
            "  0  done\n"
            "  1  the system refused memory or a thread\n"
            "  2  bad arguments or input\n"
            "  3  the draws ran out\n"
            "  4  an output could not be written: standard output, the heatmap or the movie\n");
}

TEST(SimOptions, VersionIsTheProjects) {
  const SimResult version = runWith({"--version"});
  EXPECT_EQ(version.status, 0);
  // VANTLE_VERSION must be a quoted string, since it is joined to its neighbours as adjacent
  // literals.
  EXPECT_EQ(version.out, "vantle-sim " VANTLE_VERSION "\n");
  EXPECT_EQ(version.err, "");
}

}  // namespace
}  // namespace vantle::sim::test
