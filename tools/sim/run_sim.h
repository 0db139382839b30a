#pragma once

#include <ostream>

namespace vantle::sim {

// The whole simulator: reads the arguments and every input, runs, prints; returns the exit
// status.
// A series shows its progress on err when errIsTerminal.
int runSim(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
           bool errIsTerminal);

}  // namespace vantle::sim
