#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

#include "field/field.h"

namespace vantle::sim {

// One JSON line: the sprites' places, which picture each figure shows, the glisp's visibility,
// the flight timers and the scores.
void writeTraceLine(std::ostream& out, uint64_t tick, const Field& field);

// The JSON line after the last tick of a match that ended with a catch.
void writeEndLine(std::ostream& out, std::string_view message, const Field& field,
                  std::string_view verdict);

}  // namespace vantle::sim
