/*
 * Fires at most one flight event, upward first, before the match tick.
 */
#include "sim_match.h"

namespace vantle::sim {

void SimMatch::flyAndTick() {
  if (field.upFlight().Enabled) {
    match.flightUp();
  } else if (field.downFlight().Enabled) {
    match.flightDown();
  }
  match.tick();
}

}  // namespace vantle::sim
