#pragma once

#include <ostream>

#include "options.h"

namespace vantle::sim {

// One match, traced or summed up in a line; BadInput for a bad line of an input file, before
// anything is printed when the file is a regular one, when the match comes to it in a pipe.
int runSingle(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace vantle::sim
