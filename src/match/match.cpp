/*
 * Sets up a match and passes the events between ticks to its modules, dropping flights and keys
 * once the match is over.
 */
#include "match/match.h"

#include "field/direction.h"
#include "field/figures.h"

namespace vantle {

void Match::load() {
  // Loading comes first because the next line shows an entry of this set.
  field.pictures.load(field.services, figures::player.files);
  field.player.show(field.pictures.entry(Direction::up));
  glispmodule.init();
  oppseekermodule.init();
  keepermodule.init();
  oppkeepermodule.init();
  chasermodule.init();
  oppchasermodule.init();
  oppbeatermodule.init();
  beatermodule.init();
  krobbermodule.init();
  krobbermodule2.init();
}

void Match::flightUp() {
  if (!field.matchOver()) {
    pombelmodule.flyUp();
  }
}

void Match::flightDown() {
  if (!field.matchOver()) {
    pombelmodule.flyDown();
  }
}

void Match::keyDown(int keyCode) {
  if (field.matchOver()) {
    return;
  }
  for (const int16_t direction :
       {Direction::up, Direction::down, Direction::left, Direction::right}) {
    // Indexed by direction, with 0 as filler because the directions looped over begin at 1: key
    // code 37 sits at index 3, left.
    constexpr int kKeys[] = {0, kKeyUp, kKeyDown, kKeyLeft, kKeyRight};
    if (keyCode == kKeys[direction]) {
      playerseeker.steer(direction, field.pictures.entry(direction));
    }
  }
}

}  // namespace vantle
