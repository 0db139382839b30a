#pragma once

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

}  // namespace vantle::sim
