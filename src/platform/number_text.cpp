#include "platform/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace vantle {

std::string numberText(double value) {
  char buffer[400];
  const bool isWhole = std::isfinite(value) && value == std::trunc(value);
  // A whole number that fits 64 bits is written as one: the same digits, without the tables the
  // library's conversion of a double brings into the game's memory (a quarter of a MiB).
  if (isWhole && std::abs(value) < 0x1p63) {
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, int64_t(value));
    return std::string(buffer, result.ptr);
  }
  const auto result =
      isWhole ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0)
              : std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace vantle
