/*
 * Builds an output file under a temporary name beside its target and renames it into place at the
 * end. The constructor opens it, write adds bytes and keeps the first error, and commit finishes
 * the file or throws that error. The destructor removes what commit has not put in place, so an
 * exception on the way leaves the target as it was.
 */
#include "replacing_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "bad_input.h"

namespace vantle::sim {

ReplacingFile::ReplacingFile(const std::string& target) : target_(target) {
  const std::filesystem::path path(target);
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    throw BadInput(target + ": cannot be written" + systemReason(EISDIR));
  }
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  // Hidden beside the target, and named after it.
  std::string name = ".";
  name += path.filename().string();
  name += ".XXXXXX";
  temporary_ = (folder / name).string();
  const int fd = mkstemp(temporary_.data());
  if (fd < 0) {
    throw BadInput(target + ": cannot be written" + systemReason(errno));
  }
  // mkstemp makes the file private; the target gets what any new file would.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  file_ = fdopen(fd, "wb");
  if (file_ == nullptr) {
    const int error = errno;
    close(fd);
    std::remove(temporary_.c_str());
    throw BadInput(target + ": cannot be written" + systemReason(error));
  }
}

ReplacingFile::~ReplacingFile() {
  if (file_ != nullptr) {
    std::fclose(file_);
  }
  if (!temporary_.empty()) {
    std::remove(temporary_.c_str());
  }
}

bool ReplacingFile::write(const void* data, size_t size) {
  if (error_ == 0 && std::fwrite(data, 1, size, file_) != size) {
    error_ = errno != 0 ? errno : EIO;
  }
  return error_ == 0;
}

// The order matters: fflush hands the buffer to the system, fsync puts it on disk, and only then
// may the rename show it under the target's name.
void ReplacingFile::commit() {
  errno = 0;
  if (error_ == 0 && (std::fflush(file_) != 0 || fsync(fileno(file_)) != 0)) {
    error_ = errno;
  }
  const int closed = std::fclose(file_);
  file_ = nullptr;
  if (error_ == 0 && closed != 0) {
    error_ = errno;
  }
  if (error_ == 0 && std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    error_ = errno;
  }
  if (error_ != 0) {
    failWith(error_);
  }
  temporary_.clear();
}

void ReplacingFile::fail(const std::string& reason) {
  if (error_ != 0) {
    failWith(error_);
  }
  throw WriteFailed(target_ + ": cannot be written: " + reason);
}

void ReplacingFile::failWith(int error) {
  throw WriteFailed(target_ + ": cannot be written" + systemReason(error));
}

}  // namespace vantle::sim
