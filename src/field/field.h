#pragma once

#include <string>
#include <string_view>

#include "field/picture_set.h"
#include "field/score_box.h"
#include "field/sprite.h"
#include "platform/random_source.h"
#include "platform/services.h"

namespace vantle {

struct Timer {
  bool Enabled = false;
};

// The field window's objects as the match sees them: sprites, timers, score boxes.
class Field {
 public:
  Field(Services& services, RandomSource& random);
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;

  Sprite krobber2, krobber, beater, oppbeater, oppchaser, chaser, pombel, oppkeeper, keeper, glisp,
      oppseeker, player;
  Timer Timer1, Timer2, Timer3;
  ScoreBox team1, team2;
  // The user's seeker's pictures; the others' sets are loaded by the modules that show them.
  PictureSet pictures, oppseekerPictures, keeperPictures, oppkeeperPictures, chaserPictures,
      oppchaserPictures, beaterPictures, oppbeaterPictures;

  Services& services;
  RandomSource& random;

  // Ends the match after a catch: the message while the field stands still, then the points,
  // then the results.
  void endMatch(const std::string& message, ScoreBox& scoreBox);
  static constexpr double kCatchPoints = 150;
  bool matchOver() const { return matchOver_; }

  // The pombel's flights between ticks: Timer2 flies it up, Timer3 down.
  Timer& upFlight() { return Timer2; }
  Timer& downFlight() { return Timer3; }
  const Timer& upFlight() const { return Timer2; }
  const Timer& downFlight() const { return Timer3; }

  // The sprite of a figure's name; throws for a name that is none.
  Sprite& sprite(std::string_view name);

 private:
  bool matchOver_ = false;
};

}  // namespace vantle
