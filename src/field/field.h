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
  // The user's seeker's pictures belong to the field itself.
  PictureSet pictures;

  Services& services;
  RandomSource& random;

  // Ends the match after a catch: the message while the field stands still, then the points,
  // then the results.
  void endMatch(const std::string& message, ScoreBox& scoreBox);
  bool matchOver() const { return matchOver_; }

  // The sprite of a layout row's name, or nullptr.
  Sprite* sprite(std::string_view name);

 private:
  bool matchOver_ = false;
};

}  // namespace vantle
