#pragma once

#include <stdexcept>

namespace vantle::sim {

// An output the simulator could not write: standard output or a file; the text says which,
// what and why.
class CannotWrite : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vantle::sim
