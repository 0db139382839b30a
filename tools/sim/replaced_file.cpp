#include "replaced_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <tuple>
#include <utility>

#include "bad_input.h"
#include "cannot_write.h"

namespace vantle::sim {

namespace {

[[noreturn]] void cannotWrite(const std::string& fileName, int error) {
  throw CannotWrite(fileName + ": cannot be written" + systemReason(error));
}

// Where the bytes go: the file a name or a link to it names, or, for what is no regular file
// (a pipe, /dev/null), the name itself written in place: renaming over it would replace it.
struct Target {
  std::string path;
  bool inPlace;
};

Target targetOf(const std::string& fileName) {
  struct stat info {};
  if (stat(fileName.c_str(), &info) != 0) {
    return {fileName, false};
  }
  if (S_ISDIR(info.st_mode)) {
    cannotWrite(fileName, EISDIR);
  }
  if (!S_ISREG(info.st_mode)) {
    return {fileName, true};
  }
  std::error_code error;
  const std::filesystem::path real = std::filesystem::canonical(fileName, error);
  return {error ? fileName : real.string(), false};
}

// A new empty file beside path, hidden and named after it, with the mode any new file gets.
std::pair<std::string, int> makeTemporary(const std::string& path, const std::string& fileName) {
  const std::filesystem::path target(path);
  // Appended in place: GCC 12 at -O2 takes "." + name for an overlapping copy (-Wrestrict).
  std::string stem(".");
  stem.append(target.filename().string()).append(".").append(std::to_string(getpid())).append("-");
  for (unsigned n = 0;; ++n) {
    std::string name = (target.parent_path() / (stem + std::to_string(n))).string();
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      return {std::move(name), fd};
    }
    if (errno != EEXIST) {
      cannotWrite(fileName, errno);
    }
  }
}

// 0 once every byte is written, else the error that stopped it.
int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) {
      return errno;
    }
    bytes.remove_prefix(size_t(std::max<ssize_t>(written, 0)));
  }
  return 0;
}

// 0 once fd is closed, else the first error of its last writes or of the close.
int closed(int fd, int error) {
  return close(fd) != 0 && error == 0 ? errno : error;
}

}  // namespace

void checkReplaceable(const std::string& fileName) {
  const Target target = targetOf(fileName);
  if (!target.inPlace) {
    const auto [temporary, fd] = makeTemporary(target.path, fileName);
    close(fd);
    std::remove(temporary.c_str());
  }
}

void replaceFile(const std::string& fileName, std::string_view bytes) {
  ReplacingFile file(fileName);
  file.write(bytes);
  file.replace();
}

// The file being written: the temporary one, or the target itself where it is written in place.
struct ReplacingFile::Open {
  Target target;
  std::string temporary;  // empty once renamed, or where the target is written in place
  int fd = -1;
};

ReplacingFile::ReplacingFile(std::string fileName)
    : fileName_(std::move(fileName)),
      open_(std::make_unique<Open>(Open{targetOf(fileName_), {}, -1})) {
  Open& file = *open_;
  if (file.target.inPlace) {
    file.fd = open(fileName_.c_str(), O_WRONLY | O_CLOEXEC);
    if (file.fd < 0) {
      cannotWrite(fileName_, errno);
    }
  } else {
    std::tie(file.temporary, file.fd) = makeTemporary(file.target.path, fileName_);
  }
}

ReplacingFile::~ReplacingFile() {
  if (open_->fd >= 0) {
    close(open_->fd);
  }
  if (!open_->temporary.empty()) {
    std::remove(open_->temporary.c_str());
  }
}

void ReplacingFile::write(std::string_view bytes) {
  if (const int error = writeAll(open_->fd, bytes); error != 0) {
    cannotWrite(fileName_, error);
  }
}

void ReplacingFile::replace() {
  Open& file = *open_;
  int error = 0;
  if (!file.temporary.empty() && fsync(file.fd) != 0) {
    error = errno;
  }
  error = closed(std::exchange(file.fd, -1), error);
  if (error == 0 && !file.temporary.empty() &&
      std::rename(file.temporary.c_str(), file.target.path.c_str()) != 0) {
    error = errno;
  }
  if (error != 0) {
    cannotWrite(fileName_, error);
  }
  file.temporary.clear();
}

}  // namespace vantle::sim
