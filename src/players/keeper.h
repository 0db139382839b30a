#pragma once

#include "field/bounds.h"
#include "field/field.h"
#include "field/figures.h"

namespace vantle {

// What tells the two keepers apart.
struct KeeperTwin {
  const Figure& figure;
  Window save;  // keeper minus pombel
};

inline constexpr KeeperTwin userKeeper{
    figures::keeper, {.fromTop = -120, .toTop = 200, .fromLeft = -1320, .toLeft = 100}};
inline constexpr KeeperTwin oppKeeper{
    figures::oppkeeper, {.fromTop = -200, .toTop = 200, .fromLeft = -1320, .toLeft = 100}};

// A keeper slides along its goal line under the pombel, saves it within reach, and jumps
// aside from the krobbers.
class Keeper {
 public:
  static constexpr float kSlide = 75;
  static constexpr Range kSideBounds{0, 13560};
  static constexpr Window kDodge{.fromTop = -500, .toTop = 200, .fromLeft = -1000, .toLeft = 200};

  Keeper(Field& field, const KeeperTwin& twin)
      : pictures(field.*twin.figure.pictures),
        field_(field),
        sprite_(field.*twin.figure.sprite),
        twin_(twin) {}

  void init() { pictures.load(field_.services, twin_.figure.files); }
  void tick();
  void clamp() { kSideBounds.hold(sprite_.Left); }
  void checkSave();
  void dodgeKrobbers();

  PictureSet& pictures;

 private:
  Field& field_;
  Sprite& sprite_;
  const KeeperTwin& twin_;
};

}  // namespace vantle
