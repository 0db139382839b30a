#include "quoted_line.h"

#include <algorithm>
#include <utility>

namespace vantle::sim {

namespace {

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

// C0 and C1 controls and delete, which a terminal would act on rather than show, and the
// characters it shows as nothing: the soft hyphen, the zero-width ones, the marks and overrides
// of direction, the separators of lines and paragraphs, and the byte-order mark.
bool isUnprintable(char32_t code) {
  constexpr std::pair<char32_t, char32_t> kInvisible[] = {
      {0xAD, 0xAD}, {0x200B, 0x200F}, {0x2028, 0x202E}, {0x2060, 0x206F}, {0xFEFF, 0xFEFF}};
  return code < 0x20 || (code >= 0x7F && code < 0xA0) ||
         std::ranges::any_of(kInvisible, [code](const auto& range) {
           return code >= range.first && code <= range.second;
         });
}

}  // namespace

std::string quoted(std::string_view line) {
  std::string text = "'";
  std::string_view rest = line;
  for (size_t characters = 0; !rest.empty() && characters < kQuotedCharacters; ++characters) {
    const Character c = firstCharacter(rest);
    if (c.length == 0 || isUnprintable(c.code)) {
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
