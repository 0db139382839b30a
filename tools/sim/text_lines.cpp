#include "text_lines.h"

#include <cerrno>
#include <fstream>

#include "bad_input.h"

namespace vantle::sim {

void forEachLine(const std::string& fileName,
                 const std::function<void(std::string_view line, const std::string& where)>& use) {
  errno = 0;
  std::ifstream in(fileName);
  if (!in) {
    throw BadInput(fileName + ": cannot be read" + systemReason(errno));
  }
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    use(line, fileName + ":" + std::to_string(number));
  }
  if (in.bad()) {
    throw BadInput(fileName + ": cannot be read" + systemReason(errno));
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

}  // namespace vantle::sim
