#pragma once

#include <cctype>
#include <cstring>
#include <stdexcept>
#include <string>

namespace vantle::sim {

// An argument or an input file the simulator cannot use; the text says which and why.
class BadInput : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The system's reason for an errno, to end a message: ": no such file or directory".
inline std::string systemReason(int error) {
  if (error == 0) {
    return {};
  }
  std::string reason = std::strerror(error);
  reason.front() = char(std::tolower(static_cast<unsigned char>(reason.front())));
  return ": " + reason;
}

}  // namespace vantle::sim
