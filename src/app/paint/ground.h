#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace vantle {

// Part of what lies behind every piece, drawn once: opaque, at its place in the widget.
struct GroundTile {
  QRect place;
  QImage image;
};

// What lies behind every piece: a plain colour, and tiles of what never changes over it, in the
// Y-X bands a QRegion keeps its rectangles in. Every painter lays it the same way.
class Ground {
 public:
  Ground() = default;
  // The tiles in a QRegion's order.
  Ground(const QColor& colour, std::vector<GroundTile> tiles);

  const QColor& colour() const { return colour_; }
  std::span<const GroundTile> tiles() const { return tiles_; }

  // Each pixel of a rectangle once: fill(part) where only the colour lies, and copy(tile, part)
  // with the index of the tile that lies over a part.
  template <typename Fill, typename Copy>
  void lay(const QRect& dirty, Fill&& fill, Copy&& copy) const;

 private:
  // The rows [top, bottom) of tiles_[first, first + count), which all span those rows.
  struct TileBand {
    int top, bottom;
    size_t first, count;
  };

  QColor colour_;
  std::vector<GroundTile> tiles_;
  std::vector<TileBand> bands_;
};

template <typename Fill, typename Copy>
void Ground::lay(const QRect& dirty, Fill&& fill, Copy&& copy) const {
  const auto plain = [&](int left, int top, int right, int bottom) {
    fill(QRect(left, top, right - left, bottom - top));
  };
  const int right = dirty.right() + 1;
  const int bottom = dirty.bottom() + 1;
  int y = dirty.top();
  auto band =
      std::ranges::partition_point(bands_, [&](const TileBand& b) { return b.bottom <= y; });
  for (; band != bands_.end() && band->top < bottom; ++band) {
    if (y < band->top) {
      plain(dirty.left(), y, right, band->top);
      y = band->top;
    }
    const int rowsEnd = std::min(band->bottom, bottom);
    const std::span<const GroundTile> row = std::span(tiles_).subspan(band->first, band->count);
    int x = dirty.left();
    auto tile = std::ranges::partition_point(
        row, [&](const GroundTile& t) { return t.place.left() + t.place.width() <= x; });
    for (; tile != row.end() && tile->place.left() < right; ++tile) {
      if (x < tile->place.left()) {
        plain(x, y, tile->place.left(), rowsEnd);
      }
      const int end = tile->place.left() + tile->place.width();
      const int from = std::max(x, tile->place.left());
      copy(band->first + size_t(tile - row.begin()),
           QRect(from, y, std::min(end, right) - from, rowsEnd - y));
      x = end;
    }
    if (x < right) {
      plain(x, y, right, rowsEnd);
    }
    y = rowsEnd;
  }
  if (y < bottom) {
    plain(dirty.left(), y, right, bottom);
  }
}

}  // namespace vantle
