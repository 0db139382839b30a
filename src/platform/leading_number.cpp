#include "platform/leading_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace vantle {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

double leadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
    ++i;
  }
  const size_t start = i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    ++i;
  }
  const size_t digitsStart = i;
  while (i < text.size() && isDigit(text[i])) {
    ++i;
  }
  bool plainDigits = true;
  if (i < text.size() && text[i] == '.') {
    plainDigits = false;
    ++i;
    while (i < text.size() && isDigit(text[i])) {
      ++i;
    }
  }
  if (i == digitsStart || (i == digitsStart + 1 && text[digitsStart] == '.')) {
    return 0;
  }
  // An exponent counts only when digits follow it.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) {
      ++j;
    }
    if (j < text.size() && isDigit(text[j])) {
      while (j < text.size() && isDigit(text[j])) {
        ++j;
      }
      i = j;
      plainDigits = false;
    }
  }
  // Up to 18 digits alone are read as a whole number, exactly the value they name, without the
  // tables the library's reading of a double brings into the game's memory.
  if (plainDigits && i - digitsStart <= 18) {
    uint64_t digits = 0;
    std::from_chars(text.data() + digitsStart, text.data() + i, digits);
    return text[start] == '-' ? -double(digits) : double(digits);
  }
  // from_chars takes no leading '+'.
  const size_t from = text[start] == '+' ? start + 1 : start;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data() + from, text.data() + i, value);
  if (error == std::errc::result_out_of_range) {
    return text[start] == '-' ? -HUGE_VAL : HUGE_VAL;
  }
  return error == std::errc() ? value : 0;
}

}  // namespace vantle
