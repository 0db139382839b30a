#include "match/match.h"

#include "field/direction.h"
#include "field/figures.h"

namespace vantle {

void Match::load() {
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

void Match::tick() {
  if (field.matchOver()) {
    return;
  }
  // Each module sees what the ones before it did; a catch ends the tick where it happens.
  void (*const calls[])(Match&) = {
      [](Match& m) { m.glispmodule.tick(); },     [](Match& m) { m.chasermodule.tick(); },
      [](Match& m) { m.oppchasermodule.tick(); }, [](Match& m) { m.oppkeepermodule.tick(); },
      [](Match& m) { m.keepermodule.tick(); },    [](Match& m) { m.oppseekermodule.tick(); },
      [](Match& m) { m.playerseeker.tick(); },    [](Match& m) { m.pombelmodule.tick(); },
      [](Match& m) { m.oppbeatermodule.tick(); }, [](Match& m) { m.beatermodule.tick(); },
      [](Match& m) { m.krobbermodule.tick(); },   [](Match& m) { m.krobbermodule2.tick(); },
  };
  for (const auto call : calls) {
    call(*this);
    if (field.matchOver()) {
      return;
    }
  }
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
    constexpr int kKeys[] = {0, kKeyUp, kKeyDown, kKeyLeft, kKeyRight};
    if (keyCode == kKeys[direction]) {
      playerseeker.steer(direction, field.pictures.entry(direction));
    }
  }
}

}  // namespace vantle
