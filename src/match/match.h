#pragma once

#include <cstdint>

#include "balls/pombel.h"
#include "balls/wandering_ball.h"
#include "field/field.h"
#include "players/beater.h"
#include "players/chaser.h"
#include "players/keeper.h"
#include "players/opp_seeker.h"
#include "players/player_seeker.h"

namespace vantle {

// One match on the field: the set-up, the tick's fixed order of calls, and the events between
// ticks (pombel flight, keys).
class Match {
 public:
  explicit Match(Field& field) : field(field) {}
  Match(const Match&) = delete;
  Match& operator=(const Match&) = delete;

  // The field window's Load: the tick on, the user's seeker's pictures, every init.
  void load();
  // The Timer events of Timer1, Timer2 and Timer3.
  void tick();
  void flightUp();
  void flightDown();
  // KeyDown of Text1; the shift state plays no part.
  void keyDown(int keyCode);

  static constexpr int kKeyUp = 38, kKeyDown = 40, kKeyLeft = 37, kKeyRight = 39;

  Field& field;
  WanderingBall glispmodule{field, field.glisp};
  Chaser chasermodule{field, userChaser};
  Chaser oppchasermodule{field, oppChaser};
  Keeper oppkeepermodule{field, oppKeeper};
  Keeper keepermodule{field, userKeeper};
  OppSeeker oppseekermodule{field};
  PlayerSeeker playerseeker{field};
  Pombel pombelmodule{field};
  Beater oppbeatermodule{field, oppBeater};
  Beater beatermodule{field, userBeater};
  WanderingBall krobbermodule{field, field.krobber};
  WanderingBall krobbermodule2{field, field.krobber2};
};

}  // namespace vantle
