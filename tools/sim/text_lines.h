#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vantle::sim {

// The longest line a draws or keys file may have: far more than either needs, and little enough
// that a file without line ends cannot fill the memory.
constexpr size_t kMaxLineBytes = 4096;

// The lines of a text file one at a time, as they are asked for, in memory that does not grow
// with the file; a byte-order mark at its start left out. Throws BadInput when the file cannot
// be read, is neither a regular file nor a pipe (reading a device may never end), or has a line
// longer than kMaxLineBytes.
class TextLines {
 public:
  explicit TextLines(const std::string& fileName);

  // The next line without its line end, valid until the next call; none after the last.
  std::optional<std::string_view> next();
  // "FILE:LINE" of the line next() gave last, for a message.
  std::string where() const;
  // Whether the file can be read again from its start: a regular file, where a pipe cannot.
  bool rereadable() const { return rereadable_; }

 private:
  // Reads more of the file; false at its end.
  bool fill();

  struct OpenFile {
    explicit OpenFile(const std::string& name);
    ~OpenFile();
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    const int fd;
  };

  std::string fileName_;
  OpenFile file_;
  bool rereadable_ = false;
  std::unique_ptr<char[]> chunk_;
  std::string_view unread_;  // of the chunk
  bool ended_ = false;
  std::string line_;
  uint64_t number_ = 0;
};

// The text without blanks, tabs and a carriage return at either end.
std::string_view trimmed(std::string_view text);

}  // namespace vantle::sim
