#include <gtest/gtest.h>

#include <QRect>
#include <QRegion>
#include <ostream>
#include <random>
#include <vector>

#include "app/paint/repaint_cover.h"

inline void PrintTo(const QRect& rect, std::ostream* out) {
  *out << "QRect(" << rect.x() << ", " << rect.y() << ", " << rect.width() << ", " << rect.height()
       << ")";
}
inline void PrintTo(const QRegion& region, std::ostream* out) {
  *out << "{";
  for (const QRect& rect : region) {
    PrintTo(rect, out);
    *out << " ";
  }
  *out << "}";
}

namespace vantle {
namespace {

qint64 area(const QRegion& region) {
  qint64 pixels = 0;
  for (const QRect& rect : region) {
    pixels += qint64(rect.width()) * rect.height();
  }
  return pixels;
}

// What a cover must be, whatever it joins: rectangles in Y-X bands that neither overlap nor
// touch within a band, holding every pixel of the changes and none kept out.
void expectACover(std::span<const QRect> cover, const std::vector<QRect>& changes,
                  const std::vector<QRect>& keptOut) {
  for (size_t i = 0; i < cover.size(); ++i) {
    ASSERT_FALSE(cover[i].isEmpty()) << i;
    if (i == 0) {
      continue;
    }
    const QRect& before = cover[i - 1];
    const QRect& now = cover[i];
    if (now.top() == before.top()) {
      EXPECT_EQ(now.bottom(), before.bottom()) << "a band's rectangles span its rows: " << i;
      EXPECT_GT(now.left(), before.right() + 1) << "in order, neither overlapping nor touching";
    } else {
      EXPECT_GT(now.top(), before.bottom()) << "bands follow each other down: " << i;
    }
  }
  QRegion covered;
  for (const QRect& rect : cover) {
    covered += rect;
  }
  qint64 rectArea = 0;
  for (const QRect& rect : cover) {
    rectArea += qint64(rect.width()) * rect.height();
  }
  EXPECT_EQ(rectArea, area(covered)) << "no pixel covered twice";
  QRegion wanted;
  for (const QRect& change : changes) {
    wanted += change;
  }
  for (const QRect& hole : keptOut) {
    wanted -= hole;
    EXPECT_FALSE(covered.intersects(hole)) << "reaches into a place kept out";
  }
  EXPECT_TRUE((wanted - covered).isEmpty()) << "leaves a changed pixel out";
}

std::vector<QRect> coverOf(RepaintCover& cover, const std::vector<QRect>& changes,
                           const std::vector<QRect>& keptOut = {}) {
  const std::span<const QRect> rects = cover.of(changes, keptOut);
  expectACover(rects, changes, keptOut);
  return {rects.begin(), rects.end()};
}

// A figure of 30 x 106 pixels at its old and new place, with a rectangle's cost in pixels.
struct MoveCase {
  const char* what;
  QPoint step;
  int rectCost;
  std::vector<QRect> cover;
};

class RepaintCoverMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(RepaintCoverMoveTest, CoversAStepWithTheFewestRectanglesThatPay) {
  const MoveCase& c = GetParam();
  const QRect from(100, 200, 30, 106);
  RepaintCover cover(c.rectCost);
  EXPECT_EQ(coverOf(cover, {from, from.translated(c.step)}), c.cover);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RepaintCoverMoveTest,
    ::testing::Values(
        // Down and right by 3: the bounding rectangle adds two corners of 3 x 3 pixels.
        MoveCase{"diagonal, rectangles dear", {3, 3}, 400, {QRect(100, 200, 33, 109)}},
        MoveCase{"diagonal, rectangles free",
                 {3, 3},
                 0,
                 {QRect(100, 200, 30, 3), QRect(100, 203, 33, 103), QRect(103, 306, 30, 3)}},
        // Straight down: the union is a rectangle, whatever a rectangle costs.
        MoveCase{"straight", {0, 5}, 0, {QRect(100, 200, 30, 111)}},
        // Two places side by side, 40 rows apart: joining them would add 2 x 40 x 30 pixels.
        MoveCase{"far sideways",
                 {200, 40},
                 400,
                 {QRect(100, 200, 30, 40), QRect(100, 240, 30, 66), QRect(300, 240, 30, 66),
                  QRect(300, 306, 30, 40)}},
        // Dearer still, the rows join, but not the 170 columns between the two places.
        MoveCase{"far sideways, rectangles dearer than the rows",
                 {200, 40},
                 5000,
                 {QRect(100, 200, 30, 146), QRect(300, 200, 30, 146)}},
        // A gap of 10 columns over 106 rows costs more than a rectangle of 400 pixels.
        MoveCase{"beside", {40, 0}, 400, {QRect(100, 200, 30, 106), QRect(140, 200, 30, 106)}},
        MoveCase{"beside, rectangles dearer", {40, 0}, 2000, {QRect(100, 200, 70, 106)}}),
    [](const auto& info) {
      std::string name = info.param.what;
      std::ranges::replace_if(
          name, [](char ch) { return !std::isalnum(ch); }, '_');
      return name;
    });

TEST(RepaintCoverTest, LeavesOutWhatIsKeptOutAndJoinsNothingAcrossIt) {
  // A text box opaque but for 3 x 3 pixels at each corner, and a ball of 36 pixels dipping its
  // last 4 rows into it; however dear a rectangle, nothing is joined across the box.
  const QRect box(8, 696, 105, 19);
  const std::vector<QRect> keptOut{box.adjusted(3, 0, -3, 0), box.adjusted(0, 3, 0, -3)};
  RepaintCover cover(100000);
  EXPECT_EQ(coverOf(cover, {QRect(40, 664, 36, 36)}, keptOut), std::vector{QRect(40, 664, 36, 32)});
  // Over the corner, the ball is repainted beside the box and where the box is not opaque.
  EXPECT_EQ(coverOf(cover, {QRect(0, 664, 36, 36)}, keptOut),
            (std::vector{QRect(0, 664, 36, 32), QRect(0, 696, 11, 3), QRect(0, 699, 8, 1)}));
  EXPECT_TRUE(coverOf(cover, {box.adjusted(4, 4, -4, -4)}, keptOut).empty());
}

TEST(RepaintCoverTest, ManyChangesAreCoveredExactlyWhenRectanglesCostNothing) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> place(0, 400);
  std::uniform_int_distribution<int> side(1, 120);
  RepaintCover exact(0);
  RepaintCover joined(400);
  for (int round = 0; round < 200; ++round) {
    std::vector<QRect> changes(size_t(1 + round % 24));
    for (QRect& change : changes) {
      change = QRect(place(random), place(random), side(random), side(random));
    }
    const std::vector<QRect> keptOut{QRect(place(random), place(random), 105, 19)};
    QRegion wanted;
    for (const QRect& change : changes) {
      wanted += change;
    }
    wanted -= keptOut[0];
    QRegion covered;
    for (const QRect& rect : coverOf(exact, changes, keptOut)) {
      covered += rect;
    }
    EXPECT_EQ(covered, wanted) << "round " << round;
    const std::vector<QRect> few = coverOf(joined, changes, keptOut);
    EXPECT_LE(few.size(), size_t(wanted.rectCount())) << "round " << round;
  }
}

}  // namespace
}  // namespace vantle
