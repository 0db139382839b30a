/*
 * Parses a file of numbers into a list up front, then hands them out in order, throwing once they
 * are used up.
 */
#include "draws_file.h"

#include <charconv>

#include "bad_input.h"
#include "quoted_line.h"
#include "text_lines.h"

namespace vantle::sim {

std::vector<float> readDraws(const std::string& fileName) {
  std::vector<float> draws;
  forEachLine(fileName, [&](std::string_view line, const std::string& where) {
    const std::string_view text = trimmed(line);
    float value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // Parsing stops at the first unusable character, so the end check rejects "0.5x"; the negated
    // range test also rejects NaN, which fails both comparisons.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !(value >= 0 && value < 1)) {
      throw BadInput(where + ": not a decimal number in [0, 1): " + quoted(line));
    }
    draws.push_back(value);
  });
  return draws;
}

float ListedRandom::next() {
  if (next_ == draws_.size()) {
    throw DrawsRanOut();
  }
  return draws_[next_++];
}

}  // namespace vantle::sim
