#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <optional>
#include <sstream>

#include "match/match.h"
#include "scene.h"

namespace vantle {
namespace {

using testing::Krobbers;
using testing::MatchScene;
using testing::place;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Bounds of one place, both included.
struct Bounds {
  float from, to;
};

// A module's clamp, called on its own.
template <auto module>
void hold(Match& match) {
  (match.*module).clamp();
}

// Each box holds the top-left corner with strict comparisons on the float: a corner on a bound
// stays, and one a float step past it, placed by hand, is set back onto it.
TEST(Boxes, HoldEveryFigureOnTheirBoundsAndBringBackOneAFloatStepPast) {
  const struct {
    const char* name;
    Sprite Field::*sprite;
    void (*clamp)(Match&);
    std::optional<Bounds> top;  // none: Top is not held
    Bounds left;
  } figures[] = {
      {"player", &Field::player, hold<&Match::playerseeker>, {{0, 8760}}, {0, 13560}},
      {"oppseeker", &Field::oppseeker, hold<&Match::oppseekermodule>, {{0, 8760}}, {0, 13560}},
      {"beater", &Field::beater, hold<&Match::beatermodule>, {{0, 8760}}, {0, 13560}},
      {"oppbeater", &Field::oppbeater, hold<&Match::oppbeatermodule>, {{0, 8760}}, {0, 13560}},
      {"glisp", &Field::glisp, hold<&Match::glispmodule>, {{0, 9960}}, {0, 14880}},
      {"krobber", &Field::krobber, hold<&Match::krobbermodule>, {{0, 9960}}, {0, 14880}},
      {"krobber2", &Field::krobber2, hold<&Match::krobbermodule2>, {{0, 9960}}, {0, 14880}},
      {"chaser", &Field::chaser, hold<&Match::chasermodule>, {{1920, 7680}}, {0, 14640}},
      {"oppchaser", &Field::oppchaser, hold<&Match::oppchasermodule>, {{1920, 7680}}, {0, 14640}},
      {"keeper", &Field::keeper, hold<&Match::keepermodule>, {}, {0, 13560}},
      {"oppkeeper", &Field::oppkeeper, hold<&Match::oppkeepermodule>, {}, {0, 13560}},
  };
  // Inside every box on the axis that a case leaves alone.
  constexpr float kInside = 5000;
  for (const auto& figure : figures) {
    for (const bool onTop : {true, false}) {
      const std::optional<Bounds> bounds = onTop ? figure.top : figure.left;
      if (!bounds) {
        continue;
      }
      const struct {
        float place, held;
      } cases[] = {{bounds->from, bounds->from},
                   {std::nextafter(bounds->from, -kInfinity), bounds->from},
                   {bounds->to, bounds->to},
                   {std::nextafter(bounds->to, kInfinity), bounds->to}};
      for (const auto& c : cases) {
        MatchScene scene(Krobbers::parked);
        Sprite& sprite = scene.field.*figure.sprite;
        place(sprite, onTop ? kInside : c.place, onTop ? c.place : kInside);
        figure.clamp(scene.match);
        const float held = onTop ? sprite.Top : sprite.Left;
        const float other = onTop ? sprite.Left : sprite.Top;
        std::ostringstream where;
        where << figure.name << (onTop ? " Top " : " Left ") << std::setprecision(9) << c.place;
        EXPECT_EQ(held, c.held) << where.str();
        EXPECT_EQ(other, kInside) << where.str();
      }
    }
  }
}

// A krobber this near (own minus krobber) knocks a chaser back and makes the opponents' seeker
// duck; the same window for the three, tested against each krobber.
struct Knocked {
  const char* name;
  Sprite Field::*sprite;
  Chaser Match::*chaser;  // nullptr: the opponents' seeker
  float jump;             // Top change when knocked
};

constexpr Knocked kKnocked[] = {
    {"chaser", &Field::chaser, &Match::chasermodule, +400},
    {"oppchaser", &Field::oppchaser, &Match::oppchasermodule, -400},
    {"oppseeker", &Field::oppseeker, nullptr, -400},
};

// Places own and the krobber, runs the figure's dodge with the other krobber parked, and says
// whether the figure was knocked; every other consequence of a knock is checked on the way.
bool knocked(const Knocked& figure, bool second, float ownLeft, float ownTop, float left,
             float top) {
  MatchScene scene(Krobbers::parked);
  Sprite& own = scene.field.*figure.sprite;
  place(own, ownLeft, ownTop);
  place(second ? scene.field.krobber2 : scene.field.krobber, left, top);
  if (figure.chaser) {
    Chaser& chaser = scene.match.*figure.chaser;
    chaser.holding = true;
    chaser.dodgeKrobbers();
  } else {
    scene.match.oppseekermodule.dodgeKrobbers();
  }
  const bool hit = own.Top != ownTop;
  EXPECT_EQ(own.Top, hit ? ownTop + figure.jump : ownTop) << figure.name;
  EXPECT_EQ(own.Left, ownLeft) << figure.name;
  if (figure.chaser) {
    EXPECT_EQ((scene.match.*figure.chaser).holding, !hit) << figure.name;
  } else {
    EXPECT_EQ(scene.match.oppseekermodule.run().runDirection,
              hit ? Direction::down : Direction::none);
  }
  return hit;
}

TEST(KrobberReach, KnocksTheChasersAndTheOppSeekerInsideItsWindowOnly) {
  // (dT, dL) = own minus krobber.
  const struct {
    int dTop, dLeft;
    bool inside;
  } cases[] = {
      {-1000, 0, true}, {-1001, 0, false}, {200, 0, true}, {201, 0, false},
      {0, -500, true},  {0, -501, false},  {0, 200, true}, {0, 201, false},
  };
  for (const Knocked& figure : kKnocked) {
    for (const bool second : {false, true}) {
      for (const auto& c : cases) {
        EXPECT_EQ(knocked(figure, second, 5000, 5000, float(5000 - c.dLeft), float(5000 - c.dTop)),
                  c.inside)
            << figure.name << (second ? " krobber2 " : " krobber ") << c.dTop << "," << c.dLeft;
      }
    }
  }
}

// The chasers take both differences on whole-number places. The opponents' seeker takes the
// vertical one on the floats, then makes it whole, and the sideways one as its whole Left minus
// the krobber's float Left: places off the whole twip tell the forms apart.
TEST(KrobberReach, TakesTheChasersDifferencesOnWholePlacesAndTheSeekersOnFloats) {
  const struct {
    float ownLeft, ownTop, left, top;
    bool chaser, oppseeker;
    const char* why;
  } cases[] = {
      {5000, 5001.5f, 5000, 4801, false, true, "5002 - 4801 = 201; 200.5 is made 200"},
      {5000, 5000.5f, 5000, 4799.5f, true, false, "5000 - 4800 = 200; 201.0"},
      {5000, 5000, 4799.5f, 5000, true, false, "5000 - 4800 = 200; 200.5 as it is"},
      {5000, 5000, 5500.5f, 5000, true, false, "5000 - 5500 = -500; -500.5 as it is"},
      {5000.4f, 5000, 4800, 5000, true, true, "whole 5000 - 4800 = 200 in both forms"},
  };
  for (const auto& c : cases) {
    for (const bool second : {false, true}) {
      for (const Knocked& figure : kKnocked) {
        const bool inside = figure.chaser ? c.chaser : c.oppseeker;
        EXPECT_EQ(knocked(figure, second, c.ownLeft, c.ownTop, c.left, c.top), inside)
            << figure.name << (second ? " krobber2: " : " krobber: ") << c.why;
      }
    }
  }
}

}  // namespace
}  // namespace vantle
