/*
 * Steps first, since the returned direction picks the picture, then clamps the result.
 */
#include "players/beater.h"

namespace vantle {

void Beater::tick() {
  sprite_.show(pictures.entry(wander_.move()));
  clamp();
}

}  // namespace vantle
