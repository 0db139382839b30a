#include "app/buffer_lacks.h"

#include <gtest/gtest.h>

namespace vantle {
namespace {

const QRect kWhole(0, 0, 100, 80);
const QRect kFirst(10, 10, 5, 5), kSecond(50, 20, 8, 8), kThird(70, 60, 4, 4);

// Three buffers shown in turn: each repaint of one draws the changes the other two showed since,
// and a buffer never painted, or painted before a resize, is drawn whole.
TEST(BufferLacksTest, EachBufferRepaintsWhatTheOthersShowedSince) {
  BufferLacks lacks;
  for (int i = 0; i < 3; ++i) {
    lacks.add(kWhole);
  }
  EXPECT_EQ(lacks.paint(0, kFirst), QRegion(kWhole)) << "a new buffer";
  EXPECT_EQ(lacks.paint(1, kSecond), QRegion(kWhole)) << "a new buffer";
  EXPECT_EQ(lacks.paint(2, kThird), QRegion(kWhole)) << "a new buffer";
  EXPECT_EQ(lacks.paint(0, kFirst), QRegion(kSecond) | kThird | kFirst) << "two changes since";
  EXPECT_EQ(lacks.paint(1, QRegion()), QRegion(kThird) | kFirst) << "nothing new of its own";
  EXPECT_EQ(lacks.paint(1, kSecond), QRegion(kSecond)) << "painted again at once";

  lacks.remove(2);
  EXPECT_EQ(lacks.paint(0, kThird), QRegion(kSecond) | kThird) << "after another went";

  lacks.lackAll(kWhole);
  EXPECT_EQ(lacks.paint(1, kFirst), QRegion(kWhole)) << "after a resize";
  EXPECT_EQ(lacks.paint(0, kFirst), QRegion(kWhole)) << "after a resize";
  EXPECT_EQ(lacks.paint(1, QRegion()), QRegion(kFirst));
}

}  // namespace
}  // namespace vantle
