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

  // The field window's Load: the user's seeker's pictures, every init.
  void load();
  // The Timer event of Timer1, then those of the pombel's up and down flights.
  void tick();
  void flightUp();
  void flightDown();
  // KeyDown of Text1; the shift state plays no part.
  void keyDown(int keyCode);

  static constexpr int kKeyUp = 38, kKeyDown = 40, kKeyLeft = 37, kKeyRight = 39;

  Field& field;
  WanderingBall glispmodule{field, figures::glisp};
  Chaser chasermodule{field, userChaser};
  Chaser oppchasermodule{field, oppChaser};
  Keeper oppkeepermodule{field, oppKeeper};
  Keeper keepermodule{field, userKeeper};
  OppSeeker oppseekermodule{field};
  PlayerSeeker playerseeker{field};
  Pombel pombelmodule{field};
  Beater oppbeatermodule{field, figures::oppbeater};
  Beater beatermodule{field, figures::beater};
  WanderingBall krobbermodule{field, figures::krobber};
  WanderingBall krobbermodule2{field, figures::krobber2};
};

}  // namespace vantle
