#pragma once

#include <QString>

namespace vantle::testing {

// Why the display server the run asked for is not there; empty when it is.
extern QString serverProblem;

}  // namespace vantle::testing
