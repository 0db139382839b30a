#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantle {

// The window platform Qt is to start on, as its -platform option names it, or why no window can
// open here.
struct PlatformChoice {
  std::string platform;  // empty when none can
  std::string problem;   // one line, when none can
  // On X, the visual Qt is to paint in where it cannot in the screen's own (gray_colours.h);
  // XCB_NONE otherwise.
  uint32_t grayVisual = 0;
};

// Asked before Qt starts, since Qt gives up on a missing display or plugin by aborting, and on
// some platforms hangs. It tries the QT_QPA_PLATFORM names in their order; without them
// Wayland when WAYLAND_DISPLAY is set, then X. A platform is taken when its plugin is installed
// and its display answers.
PlatformChoice choosePlatform(const std::vector<std::string>& installedPlatforms);

// The keys of the platform plugins Qt would find, read from their metadata without loading them.
std::vector<std::string> installedPlatforms();

}  // namespace vantle
