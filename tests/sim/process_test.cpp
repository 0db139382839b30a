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

  // The least address space in which the program starts at all, to the megabyte.
  constexpr rlim_t kMegabyte = 1 << 20;
  gStack = 8 * kMegabyte;
  rlim_t refused = 8 * kMegabyte, enough = rlim_t(4096) * kMegabyte;
  while (enough - refused > kMegabyte) {
    gAddressSpace = (refused + enough) / 2;
    (runProgram({"--version"}, underLimits).status == 0 ? enough : refused) = gAddressSpace;
  }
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

TEST(SimSystem, MemoryRunningOutEndsTheRunWithStatus1) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer maps far more than any data limit allows";
#endif
  // Two million presses take more than 32 MB: 16 bytes each, and as much again to sort them.
  std::string keys;
  for (int i = 0; i < 2000000; ++i) {
    keys += "1 1\n";
  }
  const auto littleData = [] {
    const rlimit data{32 << 20, RLIM_INFINITY};
    setrlimit(RLIMIT_DATA, &data);
  };
  const ProcessResult result = runProgram(
      {"--seed", "1", "--keys", writeFile("many.keys", keys), "--ticks", "1"}, littleData);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "vantle-sim: out of memory\n");
}

}  // namespace
}  // namespace vantle::sim::test
