#pragma once

#include <ostream>
#include <string_view>

namespace vantle::sim {

// Throws CannotWrite when out, standard output, has failed: a full disk, a closed descriptor, a
// reader gone away. The message names what was being written ("the trace") and the reason.
void checkWritten(std::ostream& out, std::string_view what);

// The same after flushing out, so that nothing written waits unchecked in a buffer.
void flushWritten(std::ostream& out, std::string_view what);

}  // namespace vantle::sim
