#pragma once

#include <optional>

#include "field/field.h"
#include "match/match.h"

namespace vantle::sim {

// The arrow the user's seeker presses toward the glisp it sees, on the axis of the larger
// difference of whole places (up or down when both are equal); none when the glisp is hidden or
// the places are the same.
std::optional<int> autopilotKey(const Field& field);

// Presses the autopilot's key, if any; true when it pressed one.
bool pressAutopilotKey(Match& match);

}  // namespace vantle::sim
