#pragma once

#include <sys/types.h>
#include <xcb/xcb.h>

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace vantle::testing {

// A display server of the test's own, stopped with the object, and with the test however the
// test ends.
class TestServer {
 public:
  // Xvfb on a display it picked free, with the arguments (a screen's depth, extensions left
  // out); nullopt, with the reason in why, when it does not start within its bound.
  static std::optional<TestServer> xvfb(const QStringList& arguments, QString& why);
  // Weston with its pixman renderer, in a window at the corner of the X display DISPLAY names,
  // with the options (its output's size, its settings or shell) and the socket in
  // XDG_RUNTIME_DIR; nullopt, with the reason in why, when it does not listen within its bound.
  static std::optional<TestServer> weston(const QString& socket, const QStringList& options,
                                          QString& why);
  TestServer(TestServer&& other) noexcept;
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;
  TestServer& operator=(TestServer&& other) noexcept;
  ~TestServer();

  // As DISPLAY or WAYLAND_DISPLAY takes it.
  const QString& display() const { return display_; }

 private:
  TestServer(pid_t pid, QString display) : pid_(pid), display_(std::move(display)) {}
  static std::optional<TestServer> startXvfb(const QStringList& arguments, QString& why);
  void release();

  pid_t pid_;
  QString display_;
  xcb_connection_t* held_ = nullptr;  // an X server's first client, kept
};

}  // namespace vantle::testing
