#pragma once

#include <string>

namespace vantle::sim {

// How the simulator ends, as scripts read it; the help lists each with its meaning.
enum ExitStatus : int {
  kDone = 0,
  kSystemRefused = 1,
  kBadInput = 2,
  kDrawsRanOut = 3,
  kCannotWrite = 4,
};

// The help's list of the statuses, a line each ("  4  an output could not be written ..."), with
// no line end after the last.
std::string exitStatusHelp();

}  // namespace vantle::sim
