#pragma once

#include <ostream>

#include "options.h"

namespace vantle::sim {

// One match, traced or summed up in a line; BadInput for an input file before anything is
// printed.
int runSingle(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace vantle::sim
