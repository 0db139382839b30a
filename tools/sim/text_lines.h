#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vantle::sim {

// Calls back with each line of a text file and its "FILE:LINE" for messages; throws BadInput
// when the file cannot be read.
void forEachLine(const std::string& fileName,
                 const std::function<void(std::string_view line, const std::string& where)>& use);

// The text without blanks, tabs and a carriage return at either end.
std::string_view trimmed(std::string_view text);

}  // namespace vantle::sim
