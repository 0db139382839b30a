#pragma once

#include <cstdint>
#include <iterator>

#include "field/bounds.h"
#include "field/direction.h"
#include "field/field.h"
#include "field/figures.h"
#include "players/shared_rules.h"

namespace vantle {

// What tells the two chasers apart.
struct ChaserTwin {
  enum class ThrowTest : uint8_t { equalTo, atLeast };

  const Figure& figure;
  int16_t attackDirection;  // the turn toward the attacked end
  float knockBack;          // Top change when a krobber hits
  ThrowTest throwTest;
  float throwLine;
  float thrownTop;
  Timer& (Field::*flightOn)();  // switched on first by a throw, then flightOff off
  Timer& (Field::*flightOff)();
  int16_t carryPicture;

  bool throwsAt(float top) const {
    return throwTest == ThrowTest::equalTo ? top == throwLine : top >= throwLine;
  }
};

inline constexpr ChaserTwin userChaser{.figure = figures::chaser,
                                       .attackDirection = Direction::up,
                                       .knockBack = +kKrobberJump,
                                       .throwTest = ChaserTwin::ThrowTest::equalTo,
                                       .throwLine = 1920,
                                       .thrownTop = 3000,
                                       .flightOn = &Field::upFlight,
                                       .flightOff = &Field::downFlight,
                                       .carryPicture = Direction::up};
inline constexpr ChaserTwin oppChaser{.figure = figures::oppchaser,
                                      .attackDirection = Direction::down,
                                      .knockBack = -kKrobberJump,
                                      .throwTest = ChaserTwin::ThrowTest::atLeast,
                                      .throwLine = 7660,
                                      .thrownTop = 6000,
                                      .flightOn = &Field::downFlight,
                                      .flightOff = &Field::upFlight,
                                      .carryPicture = Direction::down};

// A chaser runs after the pombel, takes it, carries it to the line of a hoop drawn at random and
// on toward the end it attacks, then throws it.
class Chaser {
 public:
  static constexpr float kChaseStep = 150;
  static constexpr float kCarryStep = 200;
  static constexpr float kPickUpJump = 100;
  // Chaser minus pombel.
  static constexpr Window kPickUp{.fromTop = -500, .toTop = 200, .fromLeft = -500, .toLeft = 200};
  static constexpr Box kBox{.top = {1920, 7680}, .left = {0, 14640}};
  static constexpr int16_t kAimLines[] = {3120, 7680, 12240};  // by targetHoop 1 to 3
  static constexpr int16_t kHoops = int16_t(std::size(kAimLines));
  static constexpr double kSideStepLength = 200;

  Chaser(Field& field, const ChaserTwin& twin)
      : pictures(field.*twin.figure.pictures),
        field_(field),
        sprite_(field.*twin.figure.sprite),
        twin_(twin) {}

  void init();
  void tick();
  void checkPickUp();
  void checkStillHolding();
  void startFlight();
  void clamp() { kBox.hold(sprite_); }
  void dodgeKrobbers();

  PictureSet& pictures;
  bool holding = false;
  int16_t runDirection = 0;
  int16_t targetHoop = 0;
  int16_t sideSteps = 0;
  int16_t carryCount = 0;

 private:
  void chase();
  // The carrying branch; false when it threw and the tick ends.
  bool carry();

  Field& field_;
  Sprite& sprite_;
  const ChaserTwin& twin_;
};

}  // namespace vantle
