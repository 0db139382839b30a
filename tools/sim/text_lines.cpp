/*
 * Reads a text file through the system's own calls and hands it out line by line. The file is
 * opened first and its kind checked next, so that a directory or a device is turned away before
 * any read. Then chunks are cut at newlines, and a line spread over several chunks is gathered in
 * one buffer until its end turns up.
 */
#include "text_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "bad_input.h"

namespace vantle::sim {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Closes the descriptor on every way out, a throw from the callback included; a copy would close
// it twice.
struct OpenFile {
  explicit OpenFile(const std::string& name) : fd(open(name.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~OpenFile() {
    if (fd >= 0) {
      close(fd);
    }
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  const int fd;
};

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

}  // namespace

void forEachLine(const std::string& fileName,
                 const std::function<void(std::string_view line, const std::string& where)>& use) {
  const auto cannotRead = [&fileName](std::string_view reason) {
    return BadInput(fileName + ": cannot be read" + std::string(reason));
  };
  const OpenFile file(fileName);
  struct stat info {};
  if (file.fd < 0 || fstat(file.fd, &info) != 0) {
    throw cannotRead(systemReason(errno));
  }
  if (const std::string_view kind = otherKind(info.st_mode); !kind.empty()) {
    throw cannotRead(": " + std::string(kind) + ", not a file or a pipe");
  }

  std::string line;
  int number = 1;
  // "FILE:" and the line's number, made over in place: a file may have millions of lines.
  std::string where = fileName + ":";
  const size_t numberAt = where.size();
  // Each call overwrites the same string, so a callback that keeps the place must copy it.
  const auto numbered = [&]() -> const std::string& {
    where.resize(numberAt);
    return where += std::to_string(number);
  };
  const auto deliver = [&] {
    // A byte-order mark, which some editors write first, is no part of the first line.
    const std::string_view text(line);
    use(number == 1 && text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text,
        numbered());
    line.clear();
    ++number;
  };
  char chunk[1 << 16];
  for (;;) {
    const ssize_t got = read(file.fd, chunk, sizeof chunk);
    // A signal broke the read off before it got any data, so it is tried again.
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      throw cannotRead(systemReason(errno));
    }
    if (got == 0) {
      break;
    }
    for (std::string_view rest(chunk, size_t(got)); !rest.empty();) {
      const size_t end = rest.find('\n');
      const std::string_view part = rest.substr(0, end);
      // Checked before appending, so the buffer never outgrows the limit: with 4000 bytes held, a
      // part of 96 still fits and one of 97 throws.
      if (line.size() + part.size() > kMaxLineBytes) {
        throw BadInput(numbered() + ": line too long, more than " + std::to_string(kMaxLineBytes) +
                       " bytes");
      }
      line += part;
      if (end == std::string_view::npos) {
        break;
      }
      rest.remove_prefix(end + 1);
      deliver();
    }
  }
  // A last line without a newline still counts; after a closing newline the buffer is empty and no
  // extra line follows.
  if (!line.empty()) {
    deliver();
  }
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
