/*
 * Draws pictures from shapes given as signed distances: negative inside, zero on the edge,
 * positive outside. The distance functions measure a point against one shape, and rasterize asks
 * each layer for such a distance at every pixel to choose its colour.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>

namespace vantle_art {

namespace {

double dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
Vec2 sub(Vec2 a, Vec2 b) {
  return {a.x - b.x, a.y - b.y};
}

}  // namespace

double circleDistance(Vec2 p, Vec2 centre, double radius) {
  return std::hypot(p.x - centre.x, p.y - centre.y) - radius;
}

double capsuleDistance(Vec2 p, Vec2 a, Vec2 b, double radius) {
  const Vec2 pa = sub(p, a);
  const Vec2 ba = sub(b, a);
  // The nearest point of the axis, as a fraction from a to b; the clamp makes the round ends. The
  // two points must differ, or this divides by zero. From 0,0 to 10,0 with radius 2, the point
  // 13,0 gives 1.3, held at 1, and a distance of 3 - 2 = 1.
  const double h = std::clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
  return std::hypot(pa.x - ba.x * h, pa.y - ba.y * h) - radius;
}

double polygonDistance(Vec2 p, const std::vector<Vec2>& v) {
  // Kept squared until the end, so one root is enough. The polygon needs at least one vertex.
  double nearest = dot(sub(p, v[0]), sub(p, v[0]));
  double sign = 1.0;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vec2 e = sub(v[j], v[i]);
    const Vec2 w = sub(p, v[i]);
    const double h = std::clamp(dot(w, e) / dot(e, e), 0.0, 1.0);
    const Vec2 b{w.x - e.x * h, w.y - e.y * h};
    nearest = std::min(nearest, dot(b, b));
    // Crossing count along a horizontal ray decides inside or outside.
    const bool above = p.y >= v[i].y;
    const bool below = p.y < v[j].y;
    const bool left = e.x * w.y > e.y * w.x;
    if ((above && below && left) || (!above && !below && !left)) {
      sign = -sign;
    }
  }
  return sign * std::sqrt(nearest);
}

QImage rasterize(int width, int height, const std::vector<Layer>& layers, bool mirrored) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  // An odd width includes the middle column: 7 gives 4, and column 3 mirrors onto itself.
  const int columns = mirrored ? (width + 1) / 2 : width;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < columns; ++x) {
      const Vec2 p{x + 0.5, y + 0.5};
      for (const Layer& layer : layers) {
        const double d = layer.distance(p);
        if (d >= 0) {
          continue;
        }
        const QRgb c = -d <= layer.outline ? layer.outlineColour : layer.colour(p, -d);
        image.setPixel(x, y, c);
        if (mirrored) {
          image.setPixel(width - 1 - x, y, c);
        }
        // The first layer that contains the pixel wins, so layers are listed front to back.
        break;
      }
    }
  }
  return image;
}

QRgb mix(QRgb a, QRgb b, double t) {
  auto channel = [t](int u, int v) { return int(std::lround(u + (v - u) * t)); };
  return qRgb(channel(qRed(a), qRed(b)), channel(qGreen(a), qGreen(b)),
              channel(qBlue(a), qBlue(b)));
}

}  // namespace vantle_art
