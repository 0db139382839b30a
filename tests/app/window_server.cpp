#include "window_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

namespace vantle::testing {

namespace {

// How long a server may take to start on a loaded machine.
constexpr std::chrono::seconds kStartLimit{20};

// Starts the program with the arguments, its output gone, keeping the file descriptor kept open
// in it as itself; 0 when it cannot start.
pid_t spawn(std::vector<std::string> arguments, int kept = -1) {
  const pid_t pid = fork();
  if (pid != 0) {
    return pid < 0 ? 0 : pid;
  }
  const int devNull = open("/dev/null", O_WRONLY);
  dup2(devNull, STDOUT_FILENO);
  dup2(devNull, STDERR_FILENO);
  std::vector<char*> argv;
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  if (kept < 0) {
    setsid();
  }
  execvp(argv[0], argv.data());
  _exit(127);
}

bool exited(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, WNOHANG) == pid;
}

}  // namespace

WindowServer WindowServer::xvfb(const QSize& screen) {
  WindowServer server;
  // Xvfb picks a free display itself and writes its number once it takes connections.
  int ready[2];
  if (pipe(ready) != 0) {
    server.failure_ = "no pipe for Xvfb's display number";
    return server;
  }
  const std::string size =
      std::to_string(screen.width()) + "x" + std::to_string(screen.height()) + "x24";
  const pid_t xvfb = spawn(
      {"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", size, "-nolisten", "tcp"},
      ready[1]);
  server.pids_.push_back(xvfb);
  close(ready[1]);
  std::string display;
  pollfd wait{ready[0], POLLIN, 0};
  const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
  while (xvfb != 0 && display.find('\n') == std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (poll(&wait, 1, int(left.count())) <= 0) {
      break;
    }
    char bytes[16];
    const ssize_t read = ::read(ready[0], bytes, sizeof bytes);
    if (read <= 0) {
      break;
    }
    display.append(bytes, size_t(read));
  }
  close(ready[0]);
  if (display.find('\n') == std::string::npos) {
    server.failure_ = xvfb == 0 ? "Xvfb cannot be run" : "Xvfb did not start";
    return server;
  }
  display.pop_back();
  setenv("DISPLAY", (":" + display).c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  return server;
}

WindowServer WindowServer::weston(const QSize& output) {
  // weston's headless backend draws nothing a screenshot could read: it runs in an Xvfb instead,
  // in an X window the size of its output at the top left.
  WindowServer server = xvfb(output);
  if (!server.failure_.empty()) {
    return server;
  }
  char folder[] = "/tmp/vantle-weston-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    server.failure_ = "no folder for weston's socket";
    return server;
  }
  server.runtimeDir_ = folder;
  setenv("XDG_RUNTIME_DIR", folder, 1);
  const std::string socket = "wayland-scene-test";
  const pid_t weston = spawn({"weston", "--backend=x11-backend.so", "--use-pixman", "--no-config",
                              // No pointer, which weston would draw over the field.
                              "--no-input", "--shell=kiosk-shell.so", "--idle-time=0",
                              "--width=" + std::to_string(output.width()),
                              "--height=" + std::to_string(output.height()), "--socket=" + socket});
  server.pids_.insert(server.pids_.begin(), weston);
  const std::filesystem::path path = std::filesystem::path(folder) / socket;
  const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
  // weston tells nothing when it is ready but the socket it listens on.
  while (weston != 0 && !std::filesystem::exists(path) && !exited(weston) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!std::filesystem::exists(path)) {
    server.failure_ = weston == 0 ? "weston cannot be run" : "weston did not start";
    return server;
  }
  setenv("WAYLAND_DISPLAY", socket.c_str(), 1);
  return server;
}

WindowServer::WindowServer(WindowServer&& other) noexcept
    : pids_(std::move(other.pids_)),
      failure_(std::move(other.failure_)),
      runtimeDir_(std::move(other.runtimeDir_)) {
  other.pids_.clear();
  other.runtimeDir_.clear();
}

WindowServer::~WindowServer() {
  // weston first, then the Xvfb it runs in.
  for (const pid_t pid : pids_) {
    if (pid != 0) {
      kill(pid, SIGTERM);
      int status = 0;
      waitpid(pid, &status, 0);
    }
  }
  if (!runtimeDir_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(runtimeDir_, ignored);
  }
}

}  // namespace vantle::testing
