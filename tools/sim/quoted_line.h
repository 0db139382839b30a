#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantle::sim {

// A line as a message shows it: in quotes, at most its first kQuotedCharacters characters, each
// control or invisible character (a byte-order mark, a zero-width space), backslash and byte
// that is no UTF-8 written as \xHH or \\, and its length when it is cut.
constexpr size_t kQuotedCharacters = 40;
std::string quoted(std::string_view line);

}  // namespace vantle::sim
