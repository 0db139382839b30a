#pragma once

#include <ostream>

namespace vantle::sim {

// The whole simulator: reads the arguments and every input, runs, prints; returns the exit
// status.
int runSim(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace vantle::sim
