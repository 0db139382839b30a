#pragma once

#include <optional>
#include <string>

namespace vantle {

// Why the program could not open a window here, in one line; nothing when it can. Asked before
// Qt starts, since Qt gives up on a missing display by aborting. It tries the platforms Qt would
// try, in Qt's order: those QT_QPA_PLATFORM names, or else Wayland when WAYLAND_DISPLAY is set,
// then X.
std::optional<std::string> missingDisplay();

}  // namespace vantle
