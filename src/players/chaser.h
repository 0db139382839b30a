#pragma once

#include <cstdint>

#include "field/bounds.h"
#include "field/field.h"

namespace vantle {

// What tells the two chasers apart.
struct ChaserTwin {
  enum class ThrowTest : uint8_t { equalTo, atLeast };

  Sprite Field::*sprite;
  PictureFiles files;
  int16_t attackDirection;  // the turn toward the attacked end
  float knockBack;          // Top change when a krobber hits
  ThrowTest throwTest;
  float throwLine;
  float thrownTop;
  Timer Field::*flightOn;  // switched on first by a throw, then flightOff off
  Timer Field::*flightOff;
  int16_t carryPicture;

  bool throwsAt(float top) const {
    return throwTest == ThrowTest::equalTo ? top == throwLine : top >= throwLine;
  }
};

// clang-format off
inline constexpr ChaserTwin userChaser{&Field::chaser, kTeam1Files,
    /*attackDirection*/ 1, /*knockBack*/ +400, ChaserTwin::ThrowTest::equalTo, 1920, 3000,
    &Field::Timer2, &Field::Timer3, /*carryPicture*/ 1};
inline constexpr ChaserTwin oppChaser{&Field::oppchaser, kTeam2Files,
    /*attackDirection*/ 2, /*knockBack*/ -400, ChaserTwin::ThrowTest::atLeast, 7660, 6000,
    &Field::Timer3, &Field::Timer2, /*carryPicture*/ 2};
// clang-format on

// A chaser runs after the pombel, takes it, carries it to the line of a hoop drawn at random and
// on toward the end it attacks, then throws it.
class Chaser {
 public:
  static constexpr float kChaseStep = 150;
  static constexpr float kCarryStep = 200;
  static constexpr float kPickUpJump = 100;
  static constexpr Window kPickUp{-500, 200, -500, 200};
  static constexpr Window kDodge{-1000, 200, -500, 200};
  static constexpr Box kBox{{1920, 7680}, {0, 14640}};
  static constexpr int16_t kAimLines[] = {3120, 7680, 12240};  // by targetHoop 1 to 3
  static constexpr double kSideStepLength = 200;

  Chaser(Field& field, const ChaserTwin& twin)
      : field_(field), sprite_(field.*twin.sprite), twin_(twin) {}

  void init();
  void tick();
  void checkPickUp();
  void checkStillHolding();
  void startFlight();
  void clamp() { kBox.hold(sprite_); }
  void dodgeKrobbers();

  PictureSet pictures;
  bool holding = false;
  int16_t runDirection = 0;
  int16_t targetHoop = 0;
  int16_t sideSteps = 0;
  int16_t carryCount = 0;
  int16_t ownTop = 0, ownLeft = 0, ballTop = 0, ballLeft = 0;

 private:
  void chase();
  // The carrying branch; false when it threw and the tick ends.
  bool carry();
  void readPlaces(const Sprite& other);

  Field& field_;
  Sprite& sprite_;
  const ChaserTwin& twin_;
};

}  // namespace vantle
