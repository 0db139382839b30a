#include "text_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "bad_input.h"

namespace vantle::sim {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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

// A UTF-8 character at the start of text: its length in bytes and its code point; length 0 for
// a byte that starts none (stray, cut short, overlong, a surrogate or past U+10FFFF).
struct Character {
  size_t length;
  char32_t code;
};

Character firstCharacter(std::string_view text) {
  const auto byte = [text](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    return {1, lead};
  }
  const size_t length = lead >= 0xC0 && lead < 0xE0   ? 2
                        : lead >= 0xE0 && lead < 0xF0 ? 3
                        : lead >= 0xF0 && lead < 0xF8 ? 4
                                                      : 0;
  if (length == 0 || text.size() < length) {
    return {0, 0};
  }
  char32_t code = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) {
      return {0, 0};
    }
    code = code << 6 | (byte(i) & 0x3F);
  }
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return {0, 0};
  }
  return {length, code};
}

// C0 and C1 controls and delete: a terminal would act on them rather than show them.
bool isControl(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code < 0xA0);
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
  return text.substr(from, text.find_last_not_of(kBlanks) + 1 - from);
}

std::string quoted(std::string_view line) {
  std::string text = "'";
  std::string_view rest = line;
  for (size_t characters = 0; !rest.empty() && characters < kQuotedCharacters; ++characters) {
    const Character c = firstCharacter(rest);
    if (c.length == 0 || isControl(c.code)) {
      constexpr char kDigits[] = "0123456789abcdef";
      for (size_t i = 0; i < std::max<size_t>(c.length, 1); ++i) {
        const auto byte = static_cast<unsigned char>(rest[i]);
        text += {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 0xF]};
      }
    } else if (c.code == '\\') {
      text += "\\\\";
    } else {
      text += rest.substr(0, c.length);
    }
    rest.remove_prefix(std::max<size_t>(c.length, 1));
  }
  text += "'";
  if (!rest.empty()) {
    text += "... (" + std::to_string(line.size()) + " bytes)";
  }
  return text;
}

}  // namespace vantle::sim
