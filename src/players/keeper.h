#pragma once

#include "field/bounds.h"
#include "field/field.h"

namespace vantle {

// What tells the two keepers apart.
struct KeeperTwin {
  Sprite Field::*sprite;
  PictureFiles files;
  Window save;  // keeper minus pombel
};

// clang-format off
inline constexpr KeeperTwin userKeeper{&Field::keeper,
    {nullptr, nullptr, kTeam1Files[2], kTeam1Files[3]}, {-120, 200, -1320, 100}};
inline constexpr KeeperTwin oppKeeper{&Field::oppkeeper,
    {nullptr, nullptr, kTeam2Files[2], kTeam2Files[3]}, {-200, 200, -1320, 100}};
// clang-format on

// A keeper slides along its goal line under the pombel, saves it within reach, and jumps
// aside from the krobbers.
class Keeper {
 public:
  static constexpr float kSlide = 75;
  static constexpr Range kSideBounds{0, 13560};
  static constexpr Window kDodge{-500, 200, -1000, 200};
  static constexpr float kDodgeJump = 400;

  Keeper(Field& field, const KeeperTwin& twin)
      : field_(field), sprite_(field.*twin.sprite), twin_(twin) {}

  void init() { pictures.load(field_.services, twin_.files); }
  void tick();
  void clamp() { kSideBounds.hold(sprite_.Left); }
  void checkSave();
  void dodgeKrobbers();

  PictureSet pictures;

 private:
  bool near(const Sprite& other, const Window& window) const;

  Field& field_;
  Sprite& sprite_;
  const KeeperTwin& twin_;
};

}  // namespace vantle
