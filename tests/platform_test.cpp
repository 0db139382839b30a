/*
 * Checks the number handling beneath the game: rounding to 16-bit whole numbers, reading a score
 * from text and writing it back, and drawing random choices. Rounding goes half to even
 * throughout, and the module tests lean on it for their windows, aims and draws. A score lives as
 * text, so adding points reads the leading number, adds, and writes the sum out as a plain
 * decimal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <set>

#include "field/score_box.h"
#include "platform/leading_number.h"
#include "platform/number_text.h"
#include "platform/stirred_random.h"
#include "platform/whole_number.h"
#include "scene.h"

namespace vantle {
namespace {

TEST(WholeNumber, RoundsHalfToEvenAndNeverTruncates) {
  const struct {
    double in;
    int16_t out;
  } cases[] = {{0.5, 0},    {1.5, 2},    {2.5, 2},   {-0.5, 0},        {-1.5, -2},      {-2.5, -2},
               {2.4999, 2}, {2.5001, 3}, {-7.6, -8}, {32767.4, 32767}, {-32768, -32768}};
  for (const auto& c : cases) {
    EXPECT_EQ(whole(c.in), c.out) << c.in;
  }
}

TEST(WholeNumber, OutsideSixteenBitsIsAnOverflow) {
  // The range is tested after rounding: 32767.5 goes to the even 32768 and is too large, while
  // -32768.5 goes to -32768 and fits. NaN compares false with everything, so it needs to be
  // refused too instead of slipping through a range test.
  for (const double value : {32767.5, 32768.0, -32768.6, -40000.0, 1e10, double(NAN)}) {
    EXPECT_THROW(whole(value), WholeNumberOverflow) << value;
  }
  EXPECT_EQ(whole(-32768.5), -32768);  // ties to even stays in range
  // Each operand fits in 16 bits, but the result of -40000 does not.
  EXPECT_THROW(difference(-30000, 10000), WholeNumberOverflow);
  // Subtracting first would give 1.
  EXPECT_EQ(wholeDifference(100.5f, 99.5f), 0);  // 100 - 100: each rounded before subtracting
}

TEST(LeadingNumber, ReadsTheNumberATextBeginsWith) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"0", 0},      {"150", 150}, {" 20", 20},       {"", 0},      {"abc", 0},
               {"12abc", 12}, {"-30", -30}, {"  -4.5x", -4.5}, {"7e2", 700}, {"7e", 7},
               {"+9", 9},     {".", 0},     {"-", 0},          {"\t3", 3},   {"1 2", 1}};
  // Leading blanks and tabs are skipped and reading stops at the first character that cannot
  // continue the number. An exponent counts only with digits, so "7e2" is 700 but "7e" is 7. Text
  // without a number gives 0 and is no error.
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.value) << '"' << c.text << '"';
  }
}

// Whole numbers are read exactly, rounded to the nearest double only where they have more
// digits than a double holds; the sign of a zero stays.
TEST(LeadingNumber, ReadsLongNumbersToTheNearestDouble) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"007", 7},
               {"123456789012345678", 123456789012345678.0},
               {"-9007199254740993", -9007199254740992.0},  // 2^53 + 1: ties to even
               {"9007199254740995", 9007199254740996.0},
               {"1234567890123456789", 1234567890123456789.0},
               {"12345678901234567890", 12345678901234567890.0},
               {"99999999999999999999", 1e20}};
  for (const auto& c : cases) {
    // EXPECT_EQ and not EXPECT_DOUBLE_EQ, which would accept a value up to four float steps away
    // and so miss a wrong last rounding.
    EXPECT_EQ(leadingNumber(c.text), c.value) << '"' << c.text << '"';
  }
  // -0.0 and 0.0 compare equal, so only the sign bit can tell them apart.
  EXPECT_TRUE(std::signbit(leadingNumber("-0")));
  EXPECT_FALSE(std::signbit(leadingNumber("0")));
}

TEST(NumberText, WritesPlainDecimals) {
  EXPECT_EQ(numberText(150), "150");
  EXPECT_EQ(numberText(-40), "-40");
  EXPECT_EQ(numberText(0), "0");
  // The sign of a zero is dropped on writing, although reading keeps it.
  EXPECT_EQ(numberText(-0.0), "0");
  EXPECT_EQ(numberText(1234567), "1234567");
  EXPECT_EQ(numberText(2.5), "2.5");
  EXPECT_EQ(numberText(-0.125), "-0.125");
  EXPECT_EQ(numberText(0x1p62), "4611686018427387904");
  EXPECT_EQ(numberText(-0x1p63), "-9223372036854775808");
  // 2^63 is one more than the largest signed 64-bit integer, while -2^63 just above still fits.
  // From here on a plain conversion to that type would not do, and the text still has to be free
  // of an exponent.
  EXPECT_EQ(numberText(0x1p63), "9223372036854775808");
  EXPECT_EQ(numberText(1e20), "100000000000000000000");
}

TEST(AddPoints, AddsToTheLeadingNumberOfTheText) {
  const struct {
    const char* before;
    double points;
    const char* after;
  } cases[] = {
      {"0", 150, "150"}, {"150", 10, "160"}, {"", 10, "10"}, {" 20", 10, "30"}, {"30", 150, "180"}};
  for (const auto& c : cases) {
    ScoreBox box{c.before};
    // The old text is replaced, not extended: an empty box counts as 0 and gives "10", and " 20"
    // loses its blank and gives "30".
    addPoints(box, c.points);
    EXPECT_EQ(box.Text, c.after) << '"' << c.before << '"';
  }
}

TEST(RandomChoice, RoundsTheScaledDrawHalfToEven) {
  const struct {
    int k;
    float r;
    int16_t choice;
  } cases[] = {
      {7, 0.0f, 1},
      {7, 0.07f, 1},
      {7, 0.5f, 4},
      {7, 0.9999f, 8},
      {3, 0.0f, 1},
      {3, 0.5f, 2},
      {3, 0.16f, 1},
      {3, 0.17f, 2},
      {3, 0.84f, 4},
      {3, 0.83f, 3},
      {2, 0.24f, 1},
      {2, 0.25f, 2},
      {2, 0.75f, 2},
      {2, 0.76f, 3},
      {7, 13.0f / 14 + 0.001f, 8},
      {7, 1.0f / 14 + 0.001f, 2},
      // A float step either side of each exact tie.
      {7, std::nextafter(0.5f, 0.0f), 4},
      {7, std::nextafter(0.5f, 1.0f), 5},
      {3, std::nextafter(0.5f, 0.0f), 2},
      {3, std::nextafter(0.5f, 1.0f), 3},
      {2, std::nextafter(0.25f, 0.0f), 1},
      {2, std::nextafter(0.25f, 1.0f), 2},
      {2, std::nextafter(0.75f, 0.0f), 2},
      {2, std::nextafter(0.75f, 1.0f), 3},
      // Where r * k + 1 worked in float would round onto a tie and so to its other side: in
      // double 1.49999997 and 2.50000012 for the steps beside the ties of k = 2 above, and
      // 2.50000001, 7.49999982 and 3.49999994 for the floats nearest these bounds.
      {7, 3.0f / 14, 3},
      {7, 13.0f / 14, 7},
      {3, 5.0f / 6, 3},
  };
  // The choice is r * k + 1 rounded half to even, so it runs from 1 to k + 1. For k = 7, 0.07
  // gives 1.49 and choice 1, 0.5 gives 4.5 and choice 4, 0.9999 gives 7.9993 and choice 8.
  for (const auto& c : cases) {
    testing::ScriptedRandom random;
    random.script({c.r});
    EXPECT_EQ(randomChoice(random, c.k), c.choice)
        << "k=" << c.k << " r=" << std::setprecision(9) << c.r;
  }
}

TEST(RandomChoice, GivesTheOddsOfEachScale) {
  // A fixed seed and no stirring make the sequence the same on every run, so the test cannot fail
  // by chance now and then.
  StirredRandom random(7, [] { return 0u; });
  const struct {
    int k;
    std::vector<double> odds;
  } scales[] = {{7, {1 / 14., 1 / 7., 1 / 7., 1 / 7., 1 / 7., 1 / 7., 1 / 7., 1 / 14.}},
                {3, {1 / 6., 1 / 3., 1 / 3., 1 / 6.}},
                {2, {1 / 4., 1 / 2., 1 / 4.}}};
  constexpr int kDraws = 200000;
  for (const auto& scale : scales) {
    // Slot 0 and one slot past the last choice are spare; at throws for anything further out.
    std::vector<int> counts(scale.odds.size() + 2);
    for (int i = 0; i < kDraws; ++i) {
      ++counts.at(size_t(randomChoice(random, scale.k)));
    }
    EXPECT_EQ(counts[0], 0);
    for (size_t n = 1; n <= scale.odds.size(); ++n) {
      // The two end choices get half the odds, since only half a rounding interval falls to them.
      // With 200000 draws the standard deviation is at most about 0.0011, so 0.005 leaves more
      // than four of them.
      EXPECT_NEAR(counts[n] / double(kDraws), scale.odds[n - 1], 0.005) << "k=" << scale.k;
    }
  }
}

TEST(StirredRandom, StirChangesTheSequenceWithoutRestartingIt) {
  StirredRandom a(1, [] { return 1234u; });
  StirredRandom b(1, [] { return 1234u; });
  std::set<float> seen;
  for (int i = 0; i < 1000; ++i) {
    const float r = a.next();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    seen.insert(r);
    // Equal seeds give equal sequences as long as neither generator is stirred.
    EXPECT_EQ(r, b.next());
  }
  EXPECT_GT(seen.size(), 990u);
  // Two stirs at the same moment must not cancel each other out.
  StirredRandom c(1, [] { return 1234u; });
  StirredRandom d(1, [] { return 1234u; });
  c.stir();
  c.stir();
  // If stirring merely XORed the moment into the state, the second stir would undo the first and c
  // would match the unstirred d.
  EXPECT_NE(c.next(), d.next());
  StirredRandom e(1, [] { return 1u; });
  StirredRandom f(1, [] { return 2u; });
  e.stir();
  f.stir();
  // The same seed stirred at different moments has to lead to different numbers.
  EXPECT_NE(e.next(), f.next());
}

}  // namespace
}  // namespace vantle
