// What vantle-sim does with a standard output it cannot write and under the system's limits:
// things only a real process has.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>

#include "sim_process.h"
#include "sim_run.h"

namespace vantle::sim::test {
namespace {

void toFullDevice() {
  const int fd = open("/dev/full", O_WRONLY);
  dup2(fd, STDOUT_FILENO);
  close(fd);
}

void closingOutput() {
  close(STDOUT_FILENO);
}

// A file for standard output, named before the child starts: it may not allocate.
char gOutputFile[256];

void toFileOfAFewKilobytes() {
  const int fd = open(gOutputFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(fd, STDOUT_FILENO);
  close(fd);
  const rlimit size{4096, RLIM_INFINITY};
  setrlimit(RLIMIT_FSIZE, &size);
}

void ignoringSigpipe() {
  signal(SIGPIPE, SIG_IGN);
}

struct OutputCase {
  std::vector<std::string> args;
  void (*inChild)();
  Reading reading;
  std::string says;
};

TEST(SimOutput, SaysInOneLineWhatItCouldNotWriteAndWhyWithStatus4) {
  const std::string noDraws = writeFile("none.draws", "");
  snprintf(gOutputFile, sizeof gOutputFile, "%s", writeFile("trace.out", "").c_str());
  const std::vector<OutputCase> cases{
      {{"--seed", "1", "--trace"},
       toFullDevice,
       Reading::all,
       "cannot write the trace: no space left on device"},
      {{"--seed", "1", "--trace"},
       ignoringSigpipe,
       Reading::firstLine,
       "cannot write the trace: broken pipe"},
      {{"--seed", "1", "--trace"},
       closingOutput,
       Reading::all,
       "cannot write the trace: bad file descriptor"},
      // Past the file size limit: the write fails rather than the program ending by SIGXFSZ.
      {{"--seed", "1", "--trace"},
       toFileOfAFewKilobytes,
       Reading::all,
       "cannot write the trace: file too large"},
      // Short outputs, which only the last flush writes.
      {{"--seed", "1"},
       toFullDevice,
       Reading::all,
       "cannot write the summary: no space left on device"},
      {{"--seed", "1"},
       closingOutput,
       Reading::all,
       "cannot write the summary: bad file descriptor"},
      {{"--draws", noDraws, "--trace"},
       toFullDevice,
       Reading::all,
       "cannot write the trace: no space left on device"},
      {{"--seed", "1", "--matches", "3"},
       toFullDevice,
       Reading::all,
       "cannot write the report: no space left on device"},
      {{"--seed", "1", "--matches", "3"},
       closingOutput,
       Reading::all,
       "cannot write the report: bad file descriptor"},
      {{"--help"}, toFullDevice, Reading::all, "cannot write the help: no space left on device"},
      {{"--version"}, closingOutput, Reading::all, "cannot write the version: bad file descriptor"},
  };
  for (const OutputCase& c : cases) {
    SCOPED_TRACE(c.args.front() + " ... " + c.says);
    const ProcessResult result = runProgram(c.args, c.inChild, c.reading);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.status, 4);
    EXPECT_EQ(result.err, "vantle-sim: standard output: " + c.says + "\n");
  }
}

TEST(SimOutput, AReaderThatGoesAwayEndsTheRunBySigpipeAsTheHelpSays) {
  // As a shell starts it, SIGPIPE as the system sets it: the run ends as other tools end.
  const ProcessResult result = runProgram(
      {"--seed", "1", "--trace"}, [] { signal(SIGPIPE, SIG_DFL); }, Reading::firstLine);
  EXPECT_EQ(result.signal, SIGPIPE);
  EXPECT_EQ(result.err, "");
  // Ignored, the write fails and says so, as in the table of cases above.
  std::string help;
  for (const std::string& line : linesOf(runWith({"--help"}).out)) {
    help += line.substr(std::min(line.size(), line.find_first_not_of(' '))) + " ";
  }
  EXPECT_NE(help.find("A reader of standard output that goes away ends vantle-sim by SIGPIPE, as "
                      "it ends other tools, unless SIGPIPE is ignored: then the write fails "
                      "with status 4."),
            std::string::npos)
      << help;
}

TEST(SimOutput, ATraceStopsAtTheFirstLineItCannotWrite) {
  // Draws of all 0 play millions of ticks without a catch; a run that went on tracing into a
  // pipe whose reader has gone would use far more than the seconds of CPU time it is given.
  std::string zeros;
  for (int i = 0; i < 1000000; ++i) {
    zeros += "0\n";
  }
  const auto limited = [] {
    signal(SIGPIPE, SIG_IGN);
    const rlimit cpu{3, 3}, core{0, 0};
    setrlimit(RLIMIT_CPU, &cpu);
    setrlimit(RLIMIT_CORE, &core);
  };
  const ProcessResult result =
      runProgram({"--draws", writeFile("zeros.draws", zeros), "--ticks", "100000000", "--trace"},
                 limited, Reading::firstLine);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, 4);
  EXPECT_EQ(result.out.rfind(R"({"tick":0,)", 0), 0u);
  EXPECT_EQ(result.err, "vantle-sim: standard output: cannot write the trace: broken pipe\n");
}

TEST(SimSystem, AThreadRefusedEndsTheSeriesWithStatus1) {
  // Each thread's stack takes the size of the stack limit, which this one makes too large to
  // be had.
  const auto hugeStacks = [] {
    const rlimit stack{rlim_t(1) << 40, RLIM_INFINITY};
    setrlimit(RLIMIT_STACK, &stack);
  };
  const ProcessResult result =
      runProgram({"--seed", "1", "--matches", "40", "--jobs", "2"}, hugeStacks);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "vantle-sim: the system refused a thread: resource temporarily unavailable\n");
  EXPECT_EQ(result.out, "");
}

// The limits a child starts under, set before it starts: it may not allocate.
rlim_t gAddressSpace = 0, gStack = 0;

void underLimits() {
  const rlimit space{gAddressSpace, RLIM_INFINITY}, stack{gStack, RLIM_INFINITY}, core{0, 0};
  setrlimit(RLIMIT_AS, &space);
  setrlimit(RLIMIT_STACK, &stack);
  setrlimit(RLIMIT_CORE, &core);
}

// Whether the one line a failure of the system ends with is one the help's status 1 covers.
bool isSystemRefusal(const std::string& err) {
  return err == "vantle-sim: out of memory\n" ||
         (err.starts_with("vantle-sim: the system refused a thread") &&
          err.find('\n') == err.size() - 1);
}

// The least address space, to 64 KB, in which the program tells its version: the libraries
// it loads and little more.
rlim_t leastAddressSpace() {
  constexpr rlim_t kStep = 64 << 10;
  gStack = 8 << 20;
  rlim_t refused = 8 << 20, enough = rlim_t(4) << 30;
  while (enough - refused > kStep) {
    gAddressSpace = (refused + enough) / 2;
    (runProgram({"--version"}, underLimits).status == 0 ? enough : refused) = gAddressSpace;
  }
  return enough;
}

TEST(SimSystem, EveryRefusalOfMemoryOrThreadsEndsWithItsOneLineAndStatus1) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer maps far more than any address space limit allows";
#endif
  // Numbers past any memory: as many tallies as threads are asked for.
  const std::string huge = "100000000000000000";
  const ProcessResult many = runProgram({"--seed", "1", "--matches", huge, "--jobs", huge});
  EXPECT_EQ(many.signal, 0);
  EXPECT_EQ(many.status, 1);
  EXPECT_EQ(many.err, "vantle-sim: out of memory\n");

  constexpr rlim_t kMegabyte = 1 << 20;
  const rlim_t enough = leastAddressSpace();
  // From there up, threads, their stacks and their memory run out at every point of a series:
  // a thread refused, or memory refused in the main thread or in one that plays.
  for (int step = 0; step < 32; ++step) {
    gAddressSpace = enough + rlim_t(step) * 4 * kMegabyte;
    gStack = (step % 2 == 0 ? 256 : 1024) * 1024;
    SCOPED_TRACE(std::to_string(gAddressSpace / kMegabyte) + " MB, stacks of " +
                 std::to_string(gStack / 1024) + " KB");
    const ProcessResult result =
        runProgram({"--seed", "1", "--matches", "300", "--jobs", "64"}, underLimits);
    EXPECT_EQ(result.signal, 0);
    if (result.status == 0) {
      EXPECT_EQ(result.err, "");
    } else {
      EXPECT_EQ(result.status, 1);
      EXPECT_TRUE(isSystemRefusal(result.err)) << result.err;
      EXPECT_EQ(result.out, "");
    }
  }
}

TEST(SimSystem, MemoryRunningOutEndsASingleRunWithStatus1) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer maps far more than any address space limit allows";
#endif
  // A run with draws and keys needs at least as much as telling the version: from there up,
  // every run plays or says it ran out of memory, wherever the memory ends (how much more it
  // needs hangs on the libraries: a build with Qt needs more to start, and so less besides).
  const std::string draws = writeFile("some.draws", "0.5\n0.25\n0\n0.75\n0.1\n0.9\n0.3\n");
  const std::string keys = writeFile("some.keys", "1 up\n2 left\n");
  const rlim_t least = leastAddressSpace();
  for (int step = 0; step < 48; ++step) {
    gAddressSpace = least + rlim_t(step) * (16 << 10);
    SCOPED_TRACE(std::to_string(gAddressSpace >> 10) + " KB");
    const ProcessResult result =
        runProgram({"--draws", draws, "--keys", keys, "--ticks", "1", "--trace"}, underLimits);
    EXPECT_EQ(result.signal, 0);
    if (result.status != 0) {
      EXPECT_EQ(result.status, 1);
      EXPECT_EQ(result.err, "vantle-sim: out of memory\n");
      EXPECT_EQ(result.out, "");
    }
  }
}

void littleData() {
  const rlimit data{32 << 20, RLIM_INFINITY};
  setrlimit(RLIMIT_DATA, &data);
}

// Standard input, a pipe from a process of its own that writes "0.5" lines until nobody reads.
void endlessDrawsOnInput() {
  littleData();
  int ends[2];
  if (pipe(ends) != 0) {
    _exit(126);
  }
  if (fork() == 0) {
    signal(SIGPIPE, SIG_DFL);
    close(ends[0]);
    static const char kLines[] = "0.5\n0.5\n0.5\n0.5\n0.5\n0.5\n0.5\n0.5\n";
    while (write(ends[1], kLines, sizeof kLines - 1) > 0) {
    }
    _exit(0);
  }
  dup2(ends[0], STDIN_FILENO);
  close(ends[0]);
  close(ends[1]);
}

TEST(SimInput, ReadsDrawsAndKeysAsTheMatchTakesThemInMemoryThatDoesNotGrowWithThem) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer maps far more than any data limit allows";
#endif
  // Each file is more than 32 MB of data would hold as a list: 16 bytes a press, 4 a draw, and
  // as much again while the list grows; an endless pipe is more than any memory.
  std::string keys, draws;
  for (int i = 0; i < 2000000; ++i) {
    keys += "1 1\n";
  }
  for (int i = 0; i < 6000000; ++i) {
    draws += "0.5\n";
  }
  const std::vector<std::pair<std::vector<std::string>, void (*)()>> cases{
      {{"--seed", "1", "--keys", writeFile("many.keys", keys), "--ticks", "1"}, littleData},
      {{"--draws", writeFile("many.draws", draws), "--ticks", "10"}, littleData},
      {{"--draws", "/dev/stdin", "--ticks", "10"}, endlessDrawsOnInput},
  };
  for (const auto& [args, inChild] : cases) {
    SCOPED_TRACE(args[args.size() - 3]);
    const ProcessResult result = runProgram(args, inChild);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(result.out.starts_with("tick ")) << result.out;
  }
}

}  // namespace
}  // namespace vantle::sim::test
