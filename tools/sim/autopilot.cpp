/*
 * Steers a match from the state of its field, choosing at most one arrow key per call and pressing
 * it through the match.
 */
#include "autopilot.h"

#include <cstdlib>

#include "platform/whole_number.h"

namespace vantle::sim {

std::optional<int> autopilotKey(const Field& field) {
  if (!field.glisp.Visible) {
    return std::nullopt;
  }
  const int down = whole(field.glisp.Top) - whole(field.player.Top);
  const int right = whole(field.glisp.Left) - whole(field.player.Left);
  if (down == 0 && right == 0) {
    return std::nullopt;
  }
  // With down -3 and right 2 the vertical gap wins, and its negative sign picks Up.
  if (std::abs(down) >= std::abs(right)) {
    return down < 0 ? Match::kKeyUp : Match::kKeyDown;
  }
  return right < 0 ? Match::kKeyLeft : Match::kKeyRight;
}

bool pressAutopilotKey(Match& match) {
  const auto key = autopilotKey(match.field);
  if (key) {
    match.keyDown(*key);
  }
  return key.has_value();
}

}  // namespace vantle::sim
