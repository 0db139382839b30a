#pragma once

#include <cstddef>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace vantle::sim {

// An output file that could not be written; the text names the file and the reason.
class WriteFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file written whole or not at all: under a temporary name in its target's folder, renamed
// over the target once complete, so the target never holds part of one. The temporary file is
// removed when it is not put in place.
class ReplacingFile {
 public:
  // Throws BadInput, naming the target and the system's reason, when no file can be made there.
  explicit ReplacingFile(const std::string& target);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // False once a write failed; the reason is kept for commit.
  bool write(const void* data, size_t size);
  // Puts the file in place of the target; throws WriteFailed naming the target and the reason.
  void commit();
  // The writer gave up for a reason of its own: throws WriteFailed with the reason a failed
  // write left, or else this one.
  [[noreturn]] void fail(const std::string& reason);

 private:
  [[noreturn]] void failWith(int error);

  std::string target_, temporary_;
  std::FILE* file_ = nullptr;
  int error_ = 0;
};

}  // namespace vantle::sim
