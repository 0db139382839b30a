#pragma once

#include <string_view>

namespace vantle {

// The number a text begins with: leading blanks skipped, reading stops at the first character
// that cannot continue the number, and a text that begins with no number reads as 0.
double leadingNumber(std::string_view text);

}  // namespace vantle
