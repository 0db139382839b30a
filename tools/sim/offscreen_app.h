#pragma once

#include <QApplication>
#include <optional>

namespace vantle::sim {

// The widgets the simulator's pictures are painted by need an application: it makes its own, on
// the offscreen platform wherever it runs, for as long as this lives, unless the process has one.
class OffscreenApplication {
 public:
  OffscreenApplication();

 private:
  int argc_ = 3;
  char program_[11] = "vantle-sim", platform_[10] = "-platform", offscreen_[10] = "offscreen";
  char* argv_[4] = {program_, platform_, offscreen_, nullptr};
  std::optional<QApplication> app_;
};

}  // namespace vantle::sim
