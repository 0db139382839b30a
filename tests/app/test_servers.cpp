#include "test_servers.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <utility>
#include <vector>

namespace vantle::testing {

namespace {

constexpr int kStartBoundMs = 10000;
constexpr int kFirstOwnDisplay = 2000;
constexpr int kOwnDisplays = 20000;

// Starts the program with the words, its output nowhere, keeping the descriptor kept open for
// it; the process, or -1.
pid_t spawn(const std::vector<QByteArray>& words, int kept = -1) {
  std::vector<QByteArray> copies = words;
  std::vector<char*> argv;
  for (QByteArray& word : copies) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    // Nothing of the test's output is held open by the server, which ends with the test.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (kept >= 0) {
      fcntl(kept, F_SETFD, 0);
    }
    const int null = open("/dev/null", O_RDWR);
    for (const int standard : {0, 1, 2}) {
      dup2(null, standard);
    }
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

void stop(pid_t pid) {
  if (pid > 0) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
}

}  // namespace

std::optional<TestServer> TestServer::xvfb(const QStringList& arguments, QString& why) {
  // A display taken already, or an Xvfb that does not answer, is tried again on another.
  constexpr int kTries = 5;
  for (int i = 0; i < kTries; ++i) {
    std::optional<TestServer> server = startXvfb(arguments, why);
    if (!server) {
      continue;
    }
    xcb_connection_t* x = xcb_connect(server->display().toLocal8Bit().constData(), nullptr);
    if (xcb_connection_has_error(x) == 0) {
      // Held for as long as the server runs: when its last client leaves, an Xvfb under load
      // turned away the next one for a moment.
      server->held_ = x;
      return server;
    }
    xcb_disconnect(x);
  }
  why = QStringLiteral(
            "Xvfb %1 did not start and answer in %2 tries (is the xvfb package "
            "installed?)")
            .arg(arguments.join(QLatin1Char(' ')))
            .arg(kTries);
  return std::nullopt;
}

std::optional<TestServer> TestServer::startXvfb(const QStringList& arguments, QString& why) {
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) {
    why = QStringLiteral("no pipe for Xvfb's display number");
    return std::nullopt;
  }
  // On a display of its own far above the numbers servers that pick the first free one take (a
  // server in another process namespace takes a lock it cannot see the owner of for stale), and
  // also on the abstract socket, which clients try first; it tells its number once it listens.
  // Without a reset when its last client leaves, the look the test takes first does not meet
  // the server starting over.
  const QByteArray display =
      ":" +
      QByteArray::number(kFirstOwnDisplay + QRandomGenerator::global()->bounded(kOwnDisplays));
  std::vector<QByteArray> words{"Xvfb",    display, "-displayfd", QByteArray::number(pipe[1]),
                                "-listen", "local", "-nolisten",  "tcp",
                                "-noreset"};
  for (const QString& argument : arguments) {
    words.push_back(argument.toLocal8Bit());
  }
  const pid_t pid = spawn(words, pipe[1]);
  close(pipe[1]);
  QByteArray number;
  QElapsedTimer waited;
  waited.start();
  while (pid > 0 && !number.endsWith('\n') && waited.elapsed() < kStartBoundMs) {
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
  if (!number.endsWith('\n')) {
    stop(pid);
    why = QStringLiteral("Xvfb %1 told no display within %2 ms (is the xvfb package installed?)")
              .arg(arguments.join(QLatin1Char(' ')))
              .arg(kStartBoundMs);
    return std::nullopt;
  }
  return TestServer(pid, QStringLiteral(":") + QString::fromLatin1(number.trimmed()));
}

std::optional<TestServer> TestServer::weston(const QString& socket, const QStringList& options,
                                             QString& why) {
  std::vector<QByteArray> words{"weston", "--backend=x11-backend.so", "--use-pixman",
                                "--socket=" + socket.toLocal8Bit()};
  for (const QString& option : options) {
    words.push_back(option.toLocal8Bit());
  }
  const pid_t pid = spawn(words);
  const QString path = qEnvironmentVariable("XDG_RUNTIME_DIR") + QLatin1Char('/') + socket;
  QElapsedTimer waited;
  waited.start();
  // Weston tells nothing when it listens: its socket appears.
  while (pid > 0 && !QFileInfo(path).exists() && waited.elapsed() < kStartBoundMs &&
         waitpid(pid, nullptr, WNOHANG) == 0) {
    QThread::msleep(20);
  }
  if (!QFileInfo(path).exists()) {
    stop(pid);
    why = QStringLiteral("weston made no socket %1 within %2 ms (is the weston package installed?)")
              .arg(path)
              .arg(kStartBoundMs);
    return std::nullopt;
  }
  return TestServer(pid, socket);
}

TestServer::TestServer(TestServer&& other) noexcept
    : pid_(std::exchange(other.pid_, 0)),
      display_(std::move(other.display_)),
      held_(std::exchange(other.held_, nullptr)) {}

TestServer& TestServer::operator=(TestServer&& other) noexcept {
  if (this != &other) {
    release();
    pid_ = std::exchange(other.pid_, 0);
    display_ = std::move(other.display_);
    held_ = std::exchange(other.held_, nullptr);
  }
  return *this;
}

TestServer::~TestServer() {
  release();
}

void TestServer::release() {
  if (held_ != nullptr) {
    xcb_disconnect(held_);
    held_ = nullptr;
  }
  stop(pid_);
}

}  // namespace vantle::testing
