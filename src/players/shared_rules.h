#pragma once

#include "field/bounds.h"

namespace vantle {

// The box the seekers and the beaters are held in.
inline constexpr Box kRunnersBox{.top = {0, 8760}, .left = {0, 13560}};

// A krobber this near a chaser or the opponents' seeker (own place minus the krobber's) knocks
// it back.
inline constexpr Window kKrobberReach{
    .fromTop = -1000, .toTop = 200, .fromLeft = -500, .toLeft = 200};

// How far a krobber knocks a player aside.
inline constexpr float kKrobberJump = 400;

}  // namespace vantle
