#include "draws_file.h"

#include <charconv>

#include "bad_input.h"
#include "quoted_line.h"

namespace vantle::sim {

namespace {

// The next value of the file; none after its last line.
std::optional<float> nextDraw(TextLines& lines) {
  const std::optional<std::string_view> line = lines.next();
  if (!line) {
    return std::nullopt;
  }
  const std::string_view text = trimmed(*line);
  float value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !(value >= 0 && value < 1)) {
    throw BadInput(lines.where() + ": not a decimal number in [0, 1): " + quoted(*line));
  }
  return value;
}

}  // namespace

ListedRandom::ListedRandom(const std::string& fileName) : lines_(fileName) {
  if (lines_.rereadable()) {
    for (TextLines all(fileName); nextDraw(all);) {
    }
  }
}

float ListedRandom::next() {
  if (const std::optional<float> value = nextDraw(lines_)) {
    return *value;
  }
  throw DrawsRanOut();
}

}  // namespace vantle::sim
