#pragma once

#include <optional>
#include <string>

namespace vantle {

// Why the program could not open a window here, in one line; nothing when it can. Asked before
// Qt starts, since Qt gives up on a missing display by aborting.
std::optional<std::string> missingDisplay();

}  // namespace vantle
