#include "sprites.h"

#include <algorithm>
#include <cmath>

#include "shapes.h"

namespace vantle_art {

namespace {

struct TeamColours {
  QRgb outline;
  QRgb boardDark;
  QRgb board;
  QRgb body;
  QRgb bodyLight;
  QRgb accent;
};

TeamColours coloursOf(Team team) {
  if (team == Team::Red) {
    return {qRgb(54, 6, 10),   qRgb(122, 16, 24), qRgb(160, 24, 34),
            qRgb(200, 34, 44), qRgb(232, 78, 82), qRgb(255, 236, 214)};
  }
  return {qRgb(74, 50, 0),    qRgb(176, 132, 0),   qRgb(214, 170, 8),
          qRgb(246, 210, 28), qRgb(255, 238, 118), qRgb(255, 255, 236)};
}

constexpr double kMid = 15.0;  // the long axis of a 30 wide figure

}  // namespace

QImage figureUp(Team team) {
  const TeamColours c = coloursOf(team);

  // The rider seen from above: head ahead of broad shoulders, so the facing reads on its own.
  const Vec2 headCentre{kMid, 33.0};
  const double headRadius = 7.5;
  auto head = [=](Vec2 p) { return circleDistance(p, headCentre, headRadius); };
  auto shoulders = [](Vec2 p) { return capsuleDistance(p, {7.0, 47.0}, {23.0, 47.0}, 5.8); };
  // Arms reach forward to grip the board beside the head.
  auto arms = [](Vec2 p) {
    return std::min(capsuleDistance(p, {4.5, 46.0}, {7.0, 26.0}, 2.4),
                    capsuleDistance(p, {25.5, 46.0}, {23.0, 26.0}, 2.4));
  };

  // The board: a long hull with a sharp prow, the figure's pointed front.
  const std::vector<Vec2> hull{{kMid, 1.2},  {21.0, 12.0},  {23.5, 26.0},
                               {23.5, 84.0}, {20.5, 102.0}, {9.5, 102.0},
                               {6.5, 84.0},  {6.5, 26.0},   {9.0, 12.0}};
  auto board = [hull](Vec2 p) { return polygonDistance(p, hull) - 1.0; };

  auto riderColour = [=](Vec2 p, double depth) {
    // A pale visor on the leading edge of the helmet says which way the face looks.
    if (circleDistance(p, headCentre, headRadius) < 0 && p.y < headCentre.y - 3.0 && depth > 1.0) {
      return c.accent;
    }
    return depth < 2.4 ? c.body : c.bodyLight;
  };
  auto boardColour = [c](Vec2 p, double depth) {
    // A light stripe down the prow and chevrons on the tail all point the way it goes.
    if (std::abs(p.x - kMid) < 1.0 && p.y > 5.0 && p.y < 22.0) {
      return c.accent;
    }
    for (double tip : {64.0, 76.0}) {
      const double along = p.y - tip - std::abs(p.x - kMid) * 0.75;
      if (along >= 0 && along < 2.5 && depth > 2.0) {
        return c.outline;
      }
    }
    return depth < 2.0 ? c.boardDark : c.board;
  };

  std::vector<Layer> layers{
      {head, riderColour, 1.0, c.outline},
      {shoulders, riderColour, 1.0, c.outline},
      {arms, riderColour, 1.0, c.outline},
      {board, boardColour, 1.0, c.outline},
  };
  return rasterize(30, 106, layers, true);
}

QImage turnClockwise(const QImage& image) {
  QImage out(image.height(), image.width(), QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) {
      out.setPixel(x, y, image.pixel(y, image.height() - 1 - x));
    }
  }
  return out;
}

QImage turnAnticlockwise(const QImage& image) {
  QImage out(image.height(), image.width(), QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) {
      out.setPixel(x, y, image.pixel(image.width() - 1 - y, x));
    }
  }
  return out;
}

QImage flipVertically(const QImage& image) {
  QImage out(image.width(), image.height(), QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) {
      out.setPixel(x, y, image.pixel(x, image.height() - 1 - y));
    }
  }
  return out;
}

namespace {

struct BallColours {
  QRgb outline;
  QRgb shadow;
  QRgb base;
  QRgb lit;
  QRgb shine;
};

// A sphere lit from the upper left, in a few flat bands so it stays crisp at 1:1.
QImage ball(int size, const BallColours& c) {
  const double radius = size / 2.0;
  const Vec2 centre{radius, radius};
  auto shade = [=](Vec2 p, double) {
    const double nx = (p.x - centre.x) / radius;
    const double ny = (p.y - centre.y) / radius;
    const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
    const double light = (-0.45 * nx - 0.55 * ny + 0.70 * nz);
    const double spot = std::hypot(nx + 0.38, ny + 0.42);
    if (spot < 0.20) {
      return c.shine;
    }
    if (light > 0.78) {
      return c.lit;
    }
    if (light > 0.22) {
      return c.base;
    }
    return c.shadow;
  };
  std::vector<Layer> layers{{[=](Vec2 p) { return circleDistance(p, centre, radius); }, shade,
                             size >= 30 ? 1.6 : 1.0, c.outline}};
  return rasterize(size, size, layers, false);
}

}  // namespace

QImage krobberBall() {
  return ball(36, {qRgb(14, 14, 16), qRgb(46, 46, 50), qRgb(78, 78, 84), qRgb(112, 112, 120),
                   qRgb(178, 178, 186)});
}

QImage pombelBall() {
  return ball(36, {qRgb(96, 8, 0), qRgb(196, 28, 8), qRgb(246, 58, 26), qRgb(255, 112, 70),
                   qRgb(255, 232, 214)});
}

QImage glispBall() {
  return ball(18, {qRgb(96, 58, 0), qRgb(200, 138, 8), qRgb(240, 188, 36), qRgb(255, 224, 104),
                   qRgb(255, 250, 222)});
}

}  // namespace vantle_art
