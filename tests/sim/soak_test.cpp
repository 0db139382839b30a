// Long runs that check, after every tick, what must hold whatever the draws: places convert to
// 16-bit whole numbers, every clamp holds where its tick left it, scores only grow by tens.
#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>

#include "autopilot.h"
#include "field/figures.h"
#include "match/match.h"
#include "platform/stirred_random.h"
#include "platform/whole_number.h"
#include "sim_match.h"

namespace vantle::sim {
namespace {

// Keeps the scores of the last check, starting from those on the field at construction; the other
// rules are judged from the current state alone.
class Invariants {
 public:
  explicit Invariants(const Field& field) : team1_(field.team1.Text), team2_(field.team2.Text) {}

  void check(const Match& match, bool playerSteered) {
    const Field& field = match.field;
    for (const Figure* figure : kFigures) {
      // Only whether the conversion throws matters, so its value is dropped. A failed ASSERT
      // returns from check and skips the rest of this tick's rules.
      ASSERT_NO_THROW((void)whole((field.*figure->sprite).Left)) << figure->name;
      ASSERT_NO_THROW((void)whole((field.*figure->sprite).Top)) << figure->name;
    }
    for (const Sprite* ball : {&field.glisp, &field.krobber, &field.krobber2}) {
      expectIn(*ball, WanderingBall::kBox, "a wandering ball");
    }
    expectIn(field.beater, Beater::kBox, "beater");
    expectIn(field.oppbeater, Beater::kBox, "oppbeater");
    if (playerSteered) {
      expectIn(field.player, PlayerSeeker::kBox, "player");
    }
    // Jumps from the krobbers stand unclamped until the next tick: two at most.
    constexpr float kTwoJumps = 800;
    // Only Top gets the slack: here it may go down to -800, while below chaser may reach 7680 +
    // 800 = 8480 and oppchaser 1920 - 800 = 1120.
    expectIn(field.oppseeker, {{-kTwoJumps, 8760}, {0, 13560}}, "oppseeker");
    EXPECT_EQ(field.keeper.Top, 9720.0f);
    EXPECT_EQ(field.oppkeeper.Top, 840.0f);
    EXPECT_TRUE(Range({-400, 13560 + 400}).contains(field.keeper.Left));
    EXPECT_TRUE(Range({-400, 13560 + 400}).contains(field.oppkeeper.Left));
    expectIn(field.chaser, {{1920, 7680 + kTwoJumps}, {0, 14640}}, "chaser");
    expectIn(field.oppchaser, {{1920 - kTwoJumps, 7680}, {0, 14640}}, "oppchaser");
    for (const Chaser* chaser : {&match.chasermodule, &match.oppchasermodule}) {
      EXPECT_GE(chaser->carryCount, 0);
    }
    if (!field.matchOver()) {
      EXPECT_TRUE(Pombel::kSideLines.contains(field.pombel.Left));
      EXPECT_GT(field.pombel.Top, Pombel::kTopLine);
      EXPECT_LT(field.pombel.Top, Pombel::kBottomLine);
    }
    expectGrowsByTens(team1_, field.team1.Text);
    expectGrowsByTens(team2_, field.team2.Text);
  }

 private:
  static void expectIn(const Sprite& sprite, const Box& box, const char* name) {
    EXPECT_TRUE(box.top.contains(sprite.Top)) << name << " Top " << sprite.Top;
    EXPECT_TRUE(box.left.contains(sprite.Left)) << name << " Left " << sprite.Left;
  }
  // Compares with the last check, then stores the new score for the next. After 30, a score of 30,
  // 40 or 60 passes, 35 fails as no multiple of ten and 20 fails as a drop.
  static void expectGrowsByTens(std::string& before, const std::string& now) {
    const int was = std::stoi(before);
    const int is = std::stoi(now);
    EXPECT_GE(is, was);
    EXPECT_EQ(is % 10, 0) << now;
    before = now;
  }

  std::string team1_, team2_;
};

// The second number in statm is the resident size in pages: 500 pages of 4096 bytes make 2000 KiB.
long residentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE) / 1024;
}

void playMatches(int matches, bool autopilot) {
  for (int seed = 1; seed <= matches; ++seed) {
    // The seed and a callback that returns 0 each time are the only inputs here, so a failing seed
    // can be played again.
    StirredRandom random(uint64_t(seed), [] { return 0u; });
    SimClock clock;
    SimMatch sim(random);
    Invariants invariants(sim.field);
    // Stays true once pressAutopilotKey has returned true, so the player's box is checked from
    // that tick to the end of the match, and never in an idle one.
    bool steered = false;
    for (uint64_t tick = 1; !sim.field.matchOver(); ++tick) {
      sim.playPeriod(clock, tick, [&](Match& match) {
        if (autopilot && pressAutopilotKey(match)) {
          steered = true;
        }
      });
      invariants.check(sim.match, steered);
      // A failed EXPECT does not stop the run, so this ends it at the first bad tick and names the
      // seed.
      if (::testing::Test::HasFailure()) {
        FAIL() << "seed " << seed;
      }
    }
  }
}

TEST(Soak, TwoThousandMatchesWithTheAutopilotKeepEveryRule) {
  playMatches(2000, true);
}

TEST(Soak, TwoThousandIdleMatchesKeepEveryRule) {
  playMatches(2000, false);
}

// Every draw lands in the up-right band of eight directions, so the glisp is pressed into the
// top-right corner, out of both seekers' reach, while the four-way wanderers go left and right.
class CornerRandom : public RandomSource {
 public:
  // An inner draw of 0 becomes 0.79 and one of 0.5 becomes 0.855; draws from 0 to 1 stay within
  // 0.79 to 0.92.
  float next() override { return 0.79f + 0.13f * inner_.next(); }
  void stir() override { inner_.stir(); }

 private:
  StirredRandom inner_{99, [] { return 0u; }};
};

TEST(Soak, TenMillionTicksWithoutACatchKeepEveryRuleInFlatMemory) {
  CornerRandom random;
  SimMatch sim(random);
  Invariants invariants(sim.field);
  long residentAtOneMillion = 0;
  SimClock clock;
  for (int tick = 1; tick <= 10'000'000; ++tick) {
    sim.playPeriod(clock, uint64_t(tick), noKeys);
    invariants.check(sim.match, false);
    ASSERT_FALSE(::testing::Test::HasFailure()) << "tick " << tick;
    // The baseline is taken after a million ticks, so memory claimed early on does not count. A
    // leak of one byte a tick would add about 8789 KiB over the other nine million, far above the
    // 256 allowed.
    if (tick == 1'000'000) {
      residentAtOneMillion = residentKiB();
    }
  }
  EXPECT_FALSE(sim.field.matchOver());
  EXPECT_LE(residentKiB() - residentAtOneMillion, 256);
}

}  // namespace
}  // namespace vantle::sim
