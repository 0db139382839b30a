#include "keys_file.h"

#include <charconv>

#include "bad_input.h"
#include "quoted_line.h"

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

// The next press of the file, after blank lines and comments; none after its last line. The
// tick of the press before it is its least.
std::optional<KeyPress> nextPress(TextLines& lines, uint64_t& lastTick) {
  for (std::optional<std::string_view> line; (line = lines.next());) {
    const std::string_view text = trimmed(*line);
    if (text.empty() || line->front() == '#') {
      continue;
    }
    const size_t gap = text.find_first_of(" \t");
    const std::string_view key =
        gap == std::string_view::npos ? std::string_view() : trimmed(text.substr(gap));
    KeyPress press{};
    if (key.empty() || !readWhole(text.substr(0, gap), press.tick) || press.tick == 0 ||
        !readKey(key, press.code)) {
      throw BadInput(lines.where() + ": not 'TICK KEY' with TICK from 1 and KEY up, down, left," +
                     " right or a key code: " + quoted(*line));
    }
    if (press.tick < lastTick) {
      throw BadInput(lines.where() + ": tick " + std::to_string(press.tick) + " after tick " +
                     std::to_string(lastTick) + ": the presses go in the order of their ticks");
    }
    lastTick = press.tick;
    return press;
  }
  return std::nullopt;
}

}  // namespace

KeyScript::KeyScript(const std::string& fileName) : lines_(fileName) {
  if (lines_.rereadable()) {
    TextLines all(fileName);
    for (uint64_t lastTick = 0; nextPress(all, lastTick);) {
    }
  }
  waiting_ = nextPress(lines_, lastTick_);
}

void KeyScript::press(uint64_t tick, Match& match) {
  for (; waiting_ && waiting_->tick <= tick; waiting_ = nextPress(lines_, lastTick_)) {
    match.keyDown(waiting_->code);
  }
}

}  // namespace vantle::sim
