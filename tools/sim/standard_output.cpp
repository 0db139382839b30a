#include "standard_output.h"

#include <cerrno>
#include <string>

#include "bad_input.h"
#include "cannot_write.h"

namespace vantle::sim {

void checkWritten(std::ostream& out, std::string_view what) {
  // The failed write of the stream's buffer is the last call to have set errno.
  const int error = errno;
  if (!out) {
    throw CannotWrite("standard output: cannot write " + std::string(what) + systemReason(error));
  }
}

void flushWritten(std::ostream& out, std::string_view what) {
  errno = 0;
  out.flush();
  checkWritten(out, what);
}

}  // namespace vantle::sim
