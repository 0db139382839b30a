#pragma once

#include <sys/types.h>

#include <QSize>
#include <string>
#include <vector>

namespace vantle::testing {

// A window server of the test's own, on a free display, for as long as it lives; the
// environment then points Qt at it. failure() says why it did not start, empty when it runs.
class WindowServer {
 public:
  // Xvfb with a 24-bit screen of the size; DISPLAY names it.
  static WindowServer xvfb(const QSize& screen);
  // weston with the pixman renderer in an Xvfb of its own, one output of the size in the X
  // window at its top left, and the kiosk shell, which shows a window over all of it;
  // WAYLAND_DISPLAY and XDG_RUNTIME_DIR name it, and DISPLAY the Xvfb that shows it.
  static WindowServer weston(const QSize& output);

  WindowServer(WindowServer&& other) noexcept;
  WindowServer(const WindowServer&) = delete;
  WindowServer& operator=(const WindowServer&) = delete;
  WindowServer& operator=(WindowServer&&) = delete;
  ~WindowServer();

  const std::string& failure() const { return failure_; }

 private:
  WindowServer() = default;

  std::vector<pid_t> pids_;  // in the order they are stopped
  std::string failure_;
  std::string runtimeDir_;
};

}  // namespace vantle::testing
