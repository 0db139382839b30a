/*
 * Turns a text file of key presses into a list sorted by tick, then feeds that list to a match as
 * its ticks go by. The sort matters to the feeding: one index moves forward through the list and
 * stops at the first press still to come.
 */
#include "keys_file.h"

#include <algorithm>
#include <charconv>

#include "bad_input.h"
#include "quoted_line.h"
#include "text_lines.h"

namespace vantle::sim {

namespace {

template <class T>
bool readWhole(std::string_view text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "12x" yields 12 with end short of
  // the text and is refused here.
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

bool readKey(std::string_view text, int& code) {
  constexpr std::pair<std::string_view, int> kNames[] = {{"up", Match::kKeyUp},
                                                         {"down", Match::kKeyDown},
                                                         {"left", Match::kKeyLeft},
                                                         {"right", Match::kKeyRight}};
  for (const auto& [name, nameCode] : kNames) {
    if (text == name) {
      code = nameCode;
      return true;
    }
  }
  // A key code may not be negative, though from_chars would take the minus. front() needs a text
  // that is not empty, which the caller checks first.
  return text.front() != '-' && readWhole(text, code);
}

}  // namespace

std::vector<KeyPress> readKeys(const std::string& fileName) {
  std::vector<KeyPress> presses;
  forEachLine(fileName, [&](std::string_view line, const std::string& where) {
    const std::string_view text = trimmed(line);
    // Only a '#' in the first column starts a comment; an indented one is parsed as a press and
    // refused.
    if (text.empty() || line.front() == '#') {
      return;
    }
    const size_t gap = text.find_first_of(" \t");
    const std::string_view key =
        gap == std::string_view::npos ? std::string_view() : trimmed(text.substr(gap));
    KeyPress press{};
    if (key.empty() || !readWhole(text.substr(0, gap), press.tick) || press.tick == 0 ||
        !readKey(key, press.code)) {
      throw BadInput(where + ": not 'TICK KEY' with TICK from 1 and KEY up, down, left, right" +
                     " or a key code: " + quoted(line));
    }
    presses.push_back(press);
  });
  std::stable_sort(presses.begin(), presses.end(),
                   [](const KeyPress& a, const KeyPress& b) { return a.tick < b.tick; });
  return presses;
}

void KeyScript::press(uint64_t tick, Match& match) {
  // With presses at 3, 3 and 7, a call for 3 hands over two, and one for 8 the last.
  for (; next_ < presses_.size() && presses_[next_].tick <= tick; ++next_) {
    match.keyDown(presses_[next_].code);
  }
}

}  // namespace vantle::sim
