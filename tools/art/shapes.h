#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include <QImage>
#include <QRgb>

namespace vantle_art {

struct Vec2 {
  double x = 0;
  double y = 0;
};

// Signed distances: negative inside, so shapes combine with min and outlines follow the edge.
double circleDistance(Vec2 p, Vec2 centre, double radius);
double capsuleDistance(Vec2 p, Vec2 a, Vec2 b, double radius);
double polygonDistance(Vec2 p, const std::vector<Vec2>& corners);

// One part of a sprite: where it is, and what colour each covered pixel takes given its depth.
struct Layer {
  std::function<double(Vec2)> distance;
  std::function<QRgb(Vec2, double depth)> colour;
  double outline = 1.0;
  QRgb outlineColour = 0;
};

// Paints layers (first on top) sampling each pixel centre once, so every edge is hard and the
// background stays fully transparent. A mirrored sprite copies its left half so it is exactly
// symmetric, whatever the rounding.
QImage rasterize(int width, int height, const std::vector<Layer>& layers, bool mirrored);

QRgb mix(QRgb a, QRgb b, double t);

}  // namespace vantle_art
