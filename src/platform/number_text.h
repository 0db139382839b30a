#pragma once

#include <string>

namespace vantle {

// A number in its plain decimal form: a whole number as its digits, "-" before a negative one,
// no blank in front, no grouping.
std::string numberText(double value);

}  // namespace vantle
