#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace vantle::sim {

// Before a long run, whether replaceFile can write the file: not over a directory, and into the
// folder, where a temporary file is made and removed at once. Throws CannotWrite naming the file
// and the reason.
void checkReplaceable(const std::string& fileName);

// Writes the bytes to a temporary file in the file's folder and renames it over the file once it
// is complete and on disk, so that a failed write, or a signal at any moment, leaves an old file
// as it was and no temporary behind. The new file keeps the old one's mode, and its owner where
// the process may give it. A symbolic link keeps pointing where it did; a pipe or a device is
// written in place. Throws CannotWrite naming the file and the reason.
void replaceFile(const std::string& fileName, std::string_view bytes);

// replaceFile for a file written as it is made: the temporary file is made at once and takes
// the bytes as they come; replace() puts it in place. Until then the file stays as it was, and
// a ReplacingFile that goes without replace() removes its temporary. Throws CannotWrite naming
// the file and the reason.
class ReplacingFile {
 public:
  explicit ReplacingFile(std::string fileName);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  void write(std::string_view bytes);
  void replace();

 private:
  struct Open;
  std::string fileName_;
  std::unique_ptr<Open> open_;
};

}  // namespace vantle::sim
