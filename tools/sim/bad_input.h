#pragma once

#include <stdexcept>

namespace vantle::sim {

// An argument or an input file the simulator cannot use; the text says which and why.
class BadInput : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vantle::sim
