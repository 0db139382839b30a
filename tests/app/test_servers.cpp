#include "test_servers.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <utility>
#include <vector>

namespace vantle::testing {

namespace {

constexpr int kStartBoundMs = 10000;

}  // namespace

std::optional<TestServer> TestServer::xvfb(const QStringList& arguments, QString& why) {
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) {
    why = QStringLiteral("no pipe for Xvfb's display number");
    return std::nullopt;
  }
  std::vector<QByteArray> words{"Xvfb", "-displayfd", QByteArray::number(pipe[1]), "-nolisten",
                                "tcp"};
  for (const QString& argument : arguments) {
    words.push_back(argument.toLocal8Bit());
  }
  std::vector<char*> argv;
  for (QByteArray& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    // The display number goes to the pipe's end the child keeps; Xvfb's chatter goes nowhere,
    // and nothing of the test's output is held open by it. It ends with the test, however the
    // test ends.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    fcntl(pipe[1], F_SETFD, 0);
    const int null = open("/dev/null", O_RDWR);
    for (const int kept : {0, 1, 2}) {
      dup2(null, kept);
    }
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(pipe[1]);
  QByteArray number;
  QElapsedTimer waited;
  waited.start();
  while (!number.endsWith('\n') && waited.elapsed() < kStartBoundMs) {
    pollfd ready{pipe[0], POLLIN, 0};
    if (poll(&ready, 1, int(kStartBoundMs - waited.elapsed())) <= 0) {
      break;
    }
    char bytes[16];
    const ssize_t got = read(pipe[0], bytes, sizeof bytes);
    if (got <= 0) {
      break;
    }
    number.append(bytes, got);
  }
  close(pipe[0]);
  if (pid < 0 || !number.endsWith('\n')) {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    why = QStringLiteral("Xvfb %1 told no display within %2 ms (is the xvfb package installed?)")
              .arg(arguments.join(QLatin1Char(' ')))
              .arg(kStartBoundMs);
    return std::nullopt;
  }
  return TestServer(pid, QStringLiteral(":") + QString::fromLatin1(number.trimmed()));
}

TestServer::TestServer(TestServer&& other) noexcept
    : pid_(std::exchange(other.pid_, 0)), display_(std::move(other.display_)) {}

TestServer::~TestServer() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

}  // namespace vantle::testing
