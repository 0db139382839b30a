#include "text_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "bad_input.h"

namespace vantle::sim {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t kChunkBytes = 1 << 16;

// What a file is when it is neither a regular file nor a pipe; empty when it is one.
std::string_view otherKind(mode_t mode) {
  if (S_ISREG(mode) || S_ISFIFO(mode)) {
    return {};
  }
  return S_ISDIR(mode)    ? "is a directory"
         : S_ISCHR(mode)  ? "is a character device"
         : S_ISBLK(mode)  ? "is a block device"
         : S_ISSOCK(mode) ? "is a socket"
                          : "is no file";
}

BadInput cannotRead(const std::string& fileName, std::string_view reason) {
  return BadInput(fileName + ": cannot be read" + std::string(reason));
}

}  // namespace

TextLines::OpenFile::OpenFile(const std::string& name)
    : fd(open(name.c_str(), O_RDONLY | O_CLOEXEC)) {}

TextLines::OpenFile::~OpenFile() {
  if (fd >= 0) {
    close(fd);
  }
}

TextLines::TextLines(const std::string& fileName) : fileName_(fileName), file_(fileName) {
  struct stat info {};
  if (file_.fd < 0 || fstat(file_.fd, &info) != 0) {
    throw cannotRead(fileName, systemReason(errno));
  }
  if (const std::string_view kind = otherKind(info.st_mode); !kind.empty()) {
    throw cannotRead(fileName, ": " + std::string(kind) + ", not a file or a pipe");
  }
  rereadable_ = S_ISREG(info.st_mode);
  chunk_ = std::make_unique<char[]>(kChunkBytes);
  line_.reserve(kMaxLineBytes);
}

bool TextLines::fill() {
  for (;;) {
    const ssize_t got = read(file_.fd, chunk_.get(), kChunkBytes);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      throw cannotRead(fileName_, systemReason(errno));
    }
    unread_ = std::string_view(chunk_.get(), size_t(got));
    return got > 0;
  }
}

std::optional<std::string_view> TextLines::next() {
  line_.clear();
  for (;;) {
    if (unread_.empty() && (ended_ || !fill())) {
      ended_ = true;
      if (line_.empty()) {
        return std::nullopt;
      }
      break;
    }
    const size_t end = unread_.find('\n');
    const std::string_view part = unread_.substr(0, end);
    if (line_.size() + part.size() > kMaxLineBytes) {
      ++number_;
      throw BadInput(where() + ": line too long, more than " + std::to_string(kMaxLineBytes) +
                     " bytes");
    }
    line_ += part;
    if (end != std::string_view::npos) {
      unread_.remove_prefix(end + 1);
      break;
    }
    unread_ = {};
  }
  ++number_;
  // A byte-order mark, which some editors write first, is no part of the first line.
  const std::string_view text(line_);
  return number_ == 1 && text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size())
                                                          : text;
}

std::string TextLines::where() const {
  return fileName_ + ":" + std::to_string(number_);
}

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  const size_t from = text.find_first_not_of(kBlanks);
  if (from == std::string_view::npos) {
    return {};
  }
  // For " ab\r" the first kept place is 1 and the last is 2, which makes 2 characters.
  return text.substr(from, text.find_last_not_of(kBlanks) + 1 - from);
}

}  // namespace vantle::sim
