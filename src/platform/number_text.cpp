#include "platform/number_text.h"

#include <charconv>
#include <cmath>

namespace vantle {

std::string numberText(double value) {
  char buffer[400];
  const bool isWhole = std::isfinite(value) && value == std::trunc(value);
  const auto result =
      isWhole ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0)
              : std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  return text == "-0" ? "0" : text;
}

}  // namespace vantle
