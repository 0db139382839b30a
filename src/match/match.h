#pragma once

#include <array>
#include <cstddef>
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

// The modules a tick runs, by the names of the match's members that run them.
enum class Module : uint8_t {
  glispmodule,
  chasermodule,
  oppchasermodule,
  oppkeepermodule,
  keepermodule,
  oppseekermodule,
  playerseeker,
  pombelmodule,
  oppbeatermodule,
  beatermodule,
  krobbermodule,
  krobbermodule2
};
inline constexpr std::size_t kModuleCount = static_cast<std::size_t>(Module::krobbermodule2) + 1;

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
  void tick() {
    tick([](Module) {});
  }
  // The same tick, calling announce(module) before each module runs.
  template <typename Announce>
  void tick(Announce&& announce);
  void flightUp();
  void flightDown();
  // KeyDown of Text1; the shift state plays no part.
  void keyDown(int keyCode);

  static constexpr int kKeyUp = 38, kKeyDown = 40, kKeyLeft = 37, kKeyRight = 39;
  // The period of Timer1 and of the pombel's flight timers, in milliseconds: a tick, or a flight
  // step, each period.
  static constexpr int kPeriodMs = 50;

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

// The tick's fixed order of calls: each module sees what the ones before it did.
struct TickStep {
  Module module;
  void (*run)(Match&);
};
inline constexpr TickStep kTickOrder[] = {
    {Module::glispmodule, [](Match& m) { m.glispmodule.tick(); }},
    {Module::chasermodule, [](Match& m) { m.chasermodule.tick(); }},
    {Module::oppchasermodule, [](Match& m) { m.oppchasermodule.tick(); }},
    {Module::oppkeepermodule, [](Match& m) { m.oppkeepermodule.tick(); }},
    {Module::keepermodule, [](Match& m) { m.keepermodule.tick(); }},
    {Module::oppseekermodule, [](Match& m) { m.oppseekermodule.tick(); }},
    {Module::playerseeker, [](Match& m) { m.playerseeker.tick(); }},
    {Module::pombelmodule, [](Match& m) { m.pombelmodule.tick(); }},
    {Module::oppbeatermodule, [](Match& m) { m.oppbeatermodule.tick(); }},
    {Module::beatermodule, [](Match& m) { m.beatermodule.tick(); }},
    {Module::krobbermodule, [](Match& m) { m.krobbermodule.tick(); }},
    {Module::krobbermodule2, [](Match& m) { m.krobbermodule2.tick(); }},
};

// Whether an order of steps runs every module exactly once.
template <std::size_t N>
constexpr bool runsEveryModuleOnce(const TickStep (&order)[N]) {
  std::array<int, kModuleCount> runs{};
  for (const TickStep& step : order) {
    ++runs[static_cast<std::size_t>(step.module)];
  }
  for (const int count : runs) {
    if (count != 1) {
      return false;
    }
  }
  return true;
}
static_assert(runsEveryModuleOnce(kTickOrder), "the tick runs every module once");

template <typename Announce>
void Match::tick(Announce&& announce) {
  if (field.matchOver()) {
    return;
  }
  // A catch ends the tick where it happens.
  for (const TickStep& step : kTickOrder) {
    announce(step.module);
    step.run(*this);
    if (field.matchOver()) {
      return;
    }
  }
}

}  // namespace vantle
