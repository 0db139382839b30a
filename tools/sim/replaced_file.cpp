#include "replaced_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <optional>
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
  std::optional<struct stat> replaced;  // the regular file there now, whose mode and owner stay
};

Target targetOf(const std::string& fileName) {
  struct stat info {};
  if (stat(fileName.c_str(), &info) != 0) {
    return {fileName, false, std::nullopt};
  }
  if (S_ISDIR(info.st_mode)) {
    cannotWrite(fileName, EISDIR);
  }
  if (!S_ISREG(info.st_mode)) {
    return {fileName, true, std::nullopt};
  }
  std::error_code error;
  const std::filesystem::path real = std::filesystem::canonical(fileName, error);
  return {error ? fileName : real.string(), false, info};
}

// The signals whose default is to end the process: one of them while a temporary file exists
// removes it first, so that no signal, at any moment, leaves one behind.
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,   SIGPIPE, SIGALRM,
                                  SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM, SIGPROF};

// The temporary file's name while it exists, where a handler can read it without allocating.
char gTemporary[PATH_MAX];
volatile sig_atomic_t gTemporaryExists = 0;

extern "C" void removeTemporaryAndEnd(int signal) {
  if (gTemporaryExists != 0) {
    unlink(gTemporary);
  }
  // The signal is held until the handler returns, and then ends the process as it would have.
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigaction(signal, &byDefault, nullptr);
  raise(signal);
}

// The ending signals held back in this thread for as long as it lives, and let through again.
class HeldSignals {
 public:
  HeldSignals() {
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : kEndingSignals) {
      sigaddset(&ending, signal);
    }
    pthread_sigmask(SIG_BLOCK, &ending, &before_);
  }
  ~HeldSignals() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t before_;
};

// A new empty file beside a path, hidden and named after it, with the mode any new file gets;
// an ending signal removes it as long as it is there. The destructor removes it unless it has
// been renamed into place.
class TemporaryFile {
 public:
  TemporaryFile(const std::string& path, const std::string& fileName) {
    const std::filesystem::path target(path);
    // Appended in place: GCC 12 at -O2 takes "." + name for an overlapping copy (-Wrestrict).
    std::string stem(".");
    stem.append(target.filename().string()).append(".").append(std::to_string(getpid()));
    stem.append("-");
    const HeldSignals held;
    for (unsigned n = 0; fd_ < 0; ++n) {
      name_ = (target.parent_path() / (stem + std::to_string(n))).string();
      if (name_.size() >= sizeof gTemporary) {
        cannotWrite(fileName, ENAMETOOLONG);
      }
      fd_ = open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ < 0 && errno != EEXIST) {
        cannotWrite(fileName, errno);
      }
    }
    std::memcpy(gTemporary, name_.c_str(), name_.size() + 1);
    gTemporaryExists = 1;
    for (size_t i = 0; i < std::size(kEndingSignals); ++i) {
      struct sigaction handler {};
      handler.sa_handler = removeTemporaryAndEnd;
      sigfillset(&handler.sa_mask);
      sigaction(kEndingSignals[i], &handler, &before_[i]);
      // A signal the program was started ignoring stays ignored.
      if (before_[i].sa_handler == SIG_IGN) {
        sigaction(kEndingSignals[i], &before_[i], nullptr);
      }
    }
  }
  ~TemporaryFile() {
    const HeldSignals held;
    if (fd_ >= 0) {
      ::close(fd_);
    }
    if (gTemporaryExists != 0) {
      std::remove(name_.c_str());
      gTemporaryExists = 0;
    }
    for (size_t i = 0; i < std::size(kEndingSignals); ++i) {
      sigaction(kEndingSignals[i], &before_[i], nullptr);
    }
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int fd() const { return fd_; }
  // 0 once the file is closed, else the first error of its last writes or of the close.
  int close(int error) {
    const int closed = ::close(fd_);
    fd_ = -1;
    return closed != 0 && error == 0 ? errno : error;
  }
  // 0 once the file is renamed over the path, else the error.
  int renameTo(const std::string& path) {
    const HeldSignals held;
    if (std::rename(name_.c_str(), path.c_str()) != 0) {
      return errno;
    }
    gTemporaryExists = 0;
    return 0;
  }

 private:
  std::string name_;
  int fd_ = -1;
  struct sigaction before_[std::size(kEndingSignals)]{};
};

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

// 0 once the file has the mode of the one it replaces, and its owner where this process may
// give it (the owner first: a change of owner clears the set-user-ID bit).
int sameModeAndOwner(int fd, const struct stat& replaced) {
  if (fchown(fd, replaced.st_uid, replaced.st_gid) != 0) {
    [[maybe_unused]] const int ignored = fchown(fd, uid_t(-1), replaced.st_gid);
  }
  return fchmod(fd, replaced.st_mode & 07777) != 0 ? errno : 0;
}

}  // namespace

void checkReplaceable(const std::string& fileName) {
  const Target target = targetOf(fileName);
  if (!target.inPlace) {
    const TemporaryFile trial(target.path, fileName);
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
  std::optional<TemporaryFile> temporary;  // none where the target is written in place
  int inPlace = -1;

  int fd() const { return temporary ? temporary->fd() : inPlace; }
};

ReplacingFile::ReplacingFile(std::string fileName)
    : fileName_(std::move(fileName)), open_(std::make_unique<Open>(targetOf(fileName_))) {
  Open& file = *open_;
  if (file.target.inPlace) {
    file.inPlace = open(fileName_.c_str(), O_WRONLY | O_CLOEXEC);
    if (file.inPlace < 0) {
      cannotWrite(fileName_, errno);
    }
    return;
  }
  file.temporary.emplace(file.target.path, fileName_);
  if (file.target.replaced) {
    if (const int error = sameModeAndOwner(file.fd(), *file.target.replaced); error != 0) {
      cannotWrite(fileName_, error);
    }
  }
}

// The temporary file removes itself unless it was renamed into place.
ReplacingFile::~ReplacingFile() {
  if (open_->inPlace >= 0) {
    close(open_->inPlace);
  }
}

void ReplacingFile::write(std::string_view bytes) {
  if (const int error = writeAll(open_->fd(), bytes); error != 0) {
    cannotWrite(fileName_, error);
  }
}

void ReplacingFile::replace() {
  Open& file = *open_;
  int error = 0;
  if (file.temporary) {
    if (fsync(file.temporary->fd()) != 0) {
      error = errno;
    }
    error = file.temporary->close(error);
    if (error == 0) {
      error = file.temporary->renameTo(file.target.path);
    }
  } else if (close(std::exchange(file.inPlace, -1)) != 0) {
    error = errno;
  }
  if (error != 0) {
    cannotWrite(fileName_, error);
  }
}

}  // namespace vantle::sim
