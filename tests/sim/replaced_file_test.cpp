// The one writer of every file vantle-sim replaces: what is left when it is cut short by a
// signal, and what the new file keeps of the old.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "replaced_file.h"
#include "sim_run.h"

namespace vantle::sim::test {
namespace {

std::string bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// replaceFile in a child process of its own, which the signal reaches after the delay (none:
// never); how the child ended, as waitpid tells it.
int replaceInChild(const std::string& file, const std::string& bytes, int signal,
                   std::chrono::microseconds delay) {
  const pid_t child = fork();
  if (child == 0) {
    if (signal != 0) {
      sigevent event{};
      event.sigev_notify = SIGEV_SIGNAL;
      event.sigev_signo = signal;
      timer_t timer{};
      const auto us = delay.count();
      const itimerspec after{{0, 0}, {time_t(us / 1000000), long(us % 1000000 * 1000 + 1)}};
      if (timer_create(CLOCK_MONOTONIC, &event, &timer) != 0 ||
          timer_settime(timer, 0, &after, nullptr) != 0) {
        _exit(100);
      }
    }
    try {
      replaceFile(file, bytes);
    } catch (...) {
      _exit(101);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

TEST(SimReplacedFile, ASignalAtAnyMomentLeavesTheOldFileOrTheNewOneAndNoTemporary) {
  const std::filesystem::path folder(makeFolder("signalled"));
  const std::filesystem::path target = folder / "m.gif";
  const std::string older = "an older movie", newer(1 << 20, 'm');

  // How long a whole replacement takes here, to spread the signals over it and a little past.
  std::ofstream(target) << older;
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(replaceInChild(target, newer, 0, {}), 0);
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  ASSERT_EQ(bytesOf(target), newer);

  // Spread over that time, each signal either ends the child or comes after it is done.
  constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGALRM, SIGPIPE};
  constexpr int kMoments = 40;
  int cutShort = 0;
  for (int moment = 0; moment < kMoments; ++moment) {
    std::ofstream(target) << older;
    const int signal = kSignals[moment % std::size(kSignals)];
    SCOPED_TRACE("signal " + std::to_string(signal) + " at moment " + std::to_string(moment));
    const int status = replaceInChild(target, newer, signal, took * moment / kMoments);
    const std::string now = bytesOf(target);
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), signal);
      EXPECT_TRUE(now == older || now == newer) << now.size() << " bytes";
      cutShort += 1;
    } else {
      EXPECT_EQ(status, 0);
      EXPECT_EQ(now, newer);
    }
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"m.gif"});
  }
  EXPECT_GT(cutShort, 0);
}

TEST(SimReplacedFile, TheNewFileKeepsTheModeOfTheOneItReplaces) {
  const std::filesystem::path folder(makeFolder("modes"));
  const std::filesystem::path target = folder / "heat.png";
  for (const mode_t mode : {0600, 0640, 0604, 0755, 0444, 0660}) {
    SCOPED_TRACE(mode);
    std::filesystem::remove(target);
    std::ofstream(target) << "old";
    ASSERT_EQ(chmod(target.c_str(), mode), 0);
    replaceFile(target, "new");
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode);
    EXPECT_EQ(bytesOf(target), "new");
  }
  // A new file has the mode any new file gets.
  std::filesystem::remove(target);
  const mode_t mask = umask(022);
  replaceFile(target, "new");
  umask(mask);
  struct stat info {};
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST(SimReplacedFile, TheNewFileKeepsTheOwnerOfTheOneItReplacesWhereItMay) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "only the superuser may give a file to another user";
  }
  const std::filesystem::path target = std::filesystem::path(makeFolder("owners")) / "m.gif";
  std::ofstream(target) << "old";
  ASSERT_EQ(chown(target.c_str(), 4321, 8765), 0);
  replaceFile(target, "new");
  struct stat info {};
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 4321u);
  EXPECT_EQ(info.st_gid, 8765u);
}

}  // namespace
}  // namespace vantle::sim::test
