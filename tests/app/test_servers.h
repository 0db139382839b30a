#pragma once

#include <sys/types.h>

#include <QString>
#include <QStringList>
#include <optional>

namespace vantle::testing {

// A display server of the test's own, on a display it picked free, stopped with the object.
class TestServer {
 public:
  // Xvfb with the arguments (a screen's depth, extensions left out); nullopt, with the reason
  // in why, when it does not start within its bound.
  static std::optional<TestServer> xvfb(const QStringList& arguments, QString& why);
  TestServer(TestServer&& other) noexcept;
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;
  TestServer& operator=(TestServer&&) = delete;
  ~TestServer();

  // As DISPLAY takes it.
  const QString& display() const { return display_; }

 private:
  TestServer(pid_t pid, QString display) : pid_(pid), display_(std::move(display)) {}

  pid_t pid_;
  QString display_;
};

}  // namespace vantle::testing
