#include "sim_match.h"

namespace vantle::sim {

void SimMatch::flyAndTick() {
  if (field.Timer2.Enabled) {
    match.flightUp();
  } else if (field.Timer3.Enabled) {
    match.flightDown();
  }
  match.tick();
}

}  // namespace vantle::sim
