#pragma once

#include <ostream>

#include "options.h"

namespace vantle::sim {

// Matches with seeds from --seed on, under the autopilot or idle, and the report of them all;
// while they play, their progress on err when it is a terminal.
int runSeries(const Options& options, std::ostream& out, std::ostream& err, bool errIsTerminal);

}  // namespace vantle::sim
