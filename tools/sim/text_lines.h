#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vantle::sim {

// The longest line a draws or keys file may have: far more than either needs, and little enough
// that a file without line ends cannot fill the memory.
constexpr size_t kMaxLineBytes = 4096;

// Calls back with each line of a text file, a byte-order mark at its start left out, and its
// "FILE:LINE" for messages. Throws BadInput when the file cannot be read, is neither a regular
// file nor a pipe (reading a device may never end), or has a line longer than kMaxLineBytes.
void forEachLine(const std::string& fileName,
                 const std::function<void(std::string_view line, const std::string& where)>& use);

// The text without blanks, tabs and a carriage return at either end.
std::string_view trimmed(std::string_view text);

}  // namespace vantle::sim
