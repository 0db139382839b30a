#pragma once

#include <ostream>

#include "options.h"

namespace vantle::sim {

// Matches with seeds from --seed on, under the autopilot or idle, and the report of them all.
int runSeries(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace vantle::sim
