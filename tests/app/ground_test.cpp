#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "app/paint/ground.h"

namespace vantle {
namespace {

// Two bands of tiles, as a QRegion keeps them: a row of two, and one below reaching further left.
Ground twoBands() {
  std::vector<GroundTile> tiles;
  for (const QRect& place : {QRect(10, 10, 20, 10), QRect(40, 10, 10, 10), QRect(0, 30, 60, 5)}) {
    tiles.push_back({place, QImage(place.size(), QImage::Format_RGB32)});
  }
  return Ground(Qt::darkGreen, std::move(tiles));
}

// Every pixel of a rectangle is laid exactly once, from the tile over it or in the plain colour
// where none lies: the X scene fills and copies by it, and Qt's painter paints by it.
TEST(Ground, LaysEachPixelOfARectangleOnceFromTheTileOverItOrThePlainColour) {
  const Ground ground = twoBands();
  const QRect rectangles[] = {
      {0, 0, 70, 40},    // all of it, tiles and plain colour around them
      {15, 12, 30, 3},   // from inside one tile across the gap into the next
      {31, 0, 8, 40},    // between the first band's tiles, across the second
      {12, 31, 2, 2},    // inside a tile alone
      {0, 21, 70, 8},    // between the bands
      {55, 10, 10, 20},  // right of every tile in the first band
  };
  for (const QRect& dirty : rectangles) {
    std::vector<int> laid(size_t(dirty.width() * dirty.height()), 0);
    const auto mark = [&](const QRect& part, int tile) {
      ASSERT_TRUE(dirty.contains(part)) << "a part outside the rectangle";
      for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
          const bool underTile = tile >= 0 && ground.tiles()[size_t(tile)].place.contains(x, y);
          const bool plain = std::ranges::none_of(
              ground.tiles(), [&](const GroundTile& t) { return t.place.contains(x, y); });
          EXPECT_TRUE(tile < 0 ? plain : underTile)
              << x << "," << y << " laid from the wrong source";
          ++laid[size_t((y - dirty.top()) * dirty.width() + (x - dirty.left()))];
        }
      }
    };
    ground.lay(
        dirty, [&](const QRect& part) { mark(part, -1); },
        [&](size_t tile, const QRect& part) { mark(part, int(tile)); });
    for (int i = 0; i < int(laid.size()); ++i) {
      ASSERT_EQ(laid[size_t(i)], 1) << "pixel " << dirty.left() + i % dirty.width() << ","
                                    << dirty.top() + i / dirty.width() << " of " << dirty.x() << ","
                                    << dirty.y() << " " << dirty.width() << "x" << dirty.height();
    }
  }
}

}  // namespace
}  // namespace vantle
