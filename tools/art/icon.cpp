#include "icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace vantle_art {

namespace {

// One drawing in a 256 unit square, shared by the PNG sizes and the SVG so they match.
constexpr double kTileInset = 12;
constexpr double kTileCorner = 44;
// Strokes are centred on their outline, so the border reaches 4 units past the tile, to 8 units
// from the edge of the square.
constexpr double kTileBorder = 8;
constexpr double kRingRadius = 70;
// The ring covers radii 63 to 77 around the centre, 128,128.
constexpr double kRingWidth = 14;
constexpr double kLineWidth = 10;
constexpr double kBallX = 152;
constexpr double kBallY = 152;
constexpr double kBallRadius = 48;
constexpr double kBallBorder = 8;
constexpr double kShineX = kBallX - 17;  // upper left, where the light comes from
// The highlight at 135,134 is also the focus of the ball's gradient. It lies about 25 units from
// the ball's centre, well within the radius of 48, and follows the ball if that is moved.
constexpr double kShineY = kBallY - 18;
constexpr double kShineRadius = 10;

const QColor kFieldTop(88, 88, 12);
const QColor kFieldBottom(56, 56, 0);
const QColor kFieldEdge(30, 30, 0);
const QColor kChalk(238, 238, 218);
const QColor kBallEdge(100, 8, 0);
const QColor kBallLit(255, 120, 80);
const QColor kBallBase(236, 50, 22);
const QColor kBallDark(168, 20, 4);
const QColor kShine(255, 240, 226);

// Below this size the drawing is redone on the pixel grid: scaled down, its lines and edges
// would fall between pixels and blur.
constexpr int kFirstScaledSize = 48;

// A length of the 256 unit drawing at size pixels, in whole pixels, at least one.
int wholePixels(double units, int size) {
  return std::max(1, int(std::lround(units * size / 256)));
}

// The same drawing for a panel or a task switcher: a one pixel tile edge, one pixel chalk lines
// through pixel centres, and a ball of an odd number of pixels centred on one, with its shine a
// whole pixel or two.
QImage smallIconPicture(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);

  const double inset = wholePixels(kTileInset, size);
  const QRectF tile(inset - 0.5, inset - 0.5, size - 2 * inset + 1, size - 2 * inset + 1);
  const double corner = wholePixels(kTileCorner, size);
  QPainterPath tilePath;
  tilePath.addRoundedRect(tile, corner, corner);
  QLinearGradient field(0, inset, 0, size - inset);
  field.setColorAt(0, kFieldTop);
  field.setColorAt(1, kFieldBottom);
  painter.fillPath(tilePath, field);

  // A one pixel line is crisp through the middle of a pixel: the centre column's, right of the
  // middle of an even size.
  const double middle = size / 2 + 0.5;
  painter.save();
  painter.setClipPath(tilePath);
  painter.setPen(QPen(kChalk, 1, Qt::SolidLine, Qt::FlatCap));
  painter.drawLine(QPointF(middle, 0), QPointF(middle, size));
  const double ring = wholePixels(kRingRadius, size);
  painter.setPen(QPen(kChalk, wholePixels(kRingWidth, size)));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(QPointF(middle, middle), ring, ring);
  painter.restore();

  painter.setPen(QPen(kFieldEdge, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(tilePath);

  const int ballSide = wholePixels(2 * kBallRadius, size) | 1;
  const double ballMiddle = std::floor(kBallX * size / 256) + 0.5;
  const double ballRadius = (ballSide - 1) / 2.0;
  const double shineSide = size >= 24 ? 2 : 1;
  const QPointF shine(std::floor(ballMiddle - ballRadius / 2) - (shineSide - 1),
                      std::floor(ballMiddle - ballRadius / 2) - (shineSide - 1));
  QRadialGradient shading(QPointF(ballMiddle, ballMiddle), ballRadius, shine);
  shading.setColorAt(0, kBallLit);
  shading.setColorAt(0.55, kBallBase);
  shading.setColorAt(1, kBallDark);
  painter.setPen(QPen(kBallEdge, 1));
  painter.setBrush(shading);
  painter.drawEllipse(QPointF(ballMiddle, ballMiddle), ballRadius, ballRadius);
  painter.fillRect(QRectF(shine, QSizeF(shineSide, shineSide)), kShine);
  painter.end();
  return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

QImage iconPicture(int size) {
  if (size < kFirstScaledSize) {
    return smallIconPicture(size);
  }
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / 256.0, size / 256.0);

  const QRectF tile(kTileInset, kTileInset, 256 - 2 * kTileInset, 256 - 2 * kTileInset);
  QPainterPath tilePath;
  tilePath.addRoundedRect(tile, kTileCorner, kTileCorner);
  QLinearGradient field(0, kTileInset, 0, 256 - kTileInset);
  field.setColorAt(0, kFieldTop);
  field.setColorAt(1, kFieldBottom);
  painter.fillPath(tilePath, field);

  // Chalk stays inside the tile, as on a real field.
  painter.save();
  painter.setClipPath(tilePath);
  painter.setPen(QPen(kChalk, kLineWidth, Qt::SolidLine, Qt::FlatCap));
  painter.drawLine(QPointF(128, 0), QPointF(128, 256));
  painter.setPen(QPen(kChalk, kRingWidth));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(QPointF(128, 128), kRingRadius, kRingRadius);
  painter.restore();

  painter.setPen(QPen(kFieldEdge, kTileBorder));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(tilePath);

  QRadialGradient shading(QPointF(kBallX, kBallY), kBallRadius, QPointF(kShineX, kShineY));
  shading.setColorAt(0, kBallLit);
  shading.setColorAt(0.55, kBallBase);
  shading.setColorAt(1, kBallDark);
  painter.setPen(QPen(kBallEdge, kBallBorder));
  painter.setBrush(shading);
  painter.drawEllipse(QPointF(kBallX, kBallY), kBallRadius, kBallRadius);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kShine);
  painter.drawEllipse(QPointF(kShineX, kShineY), kShineRadius, kShineRadius);
  painter.end();
  return image.convertToFormat(QImage::Format_ARGB32);
}

QByteArray iconSvg() {
  // QByteArray::number ignores the locale, so the decimal separator is a point on every machine,
  // as SVG requires.
  auto n = [](double v) { return QByteArray::number(v, 'g', 6); };
  auto rgb = [](const QColor& c) { return c.name(QColor::HexRgb).toLatin1(); };
  const double tileSize = 256 - 2 * kTileInset;
  QByteArray svg;
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg +=
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"256\" height=\"256\" "
      "viewBox=\"0 0 256 256\">\n";
  svg += "  <defs>\n";
  // With userSpaceOnUse the gradient's coordinates are units of the drawing, as in iconPicture,
  // not fractions of the filled shape.
  svg += "    <linearGradient id=\"field\" x1=\"0\" y1=\"" + n(kTileInset) + "\" x2=\"0\" y2=\"" +
         n(256 - kTileInset) + "\" gradientUnits=\"userSpaceOnUse\">\n";
  svg += "      <stop offset=\"0\" stop-color=\"" + rgb(kFieldTop) + "\"/>\n";
  svg += "      <stop offset=\"1\" stop-color=\"" + rgb(kFieldBottom) + "\"/>\n";
  svg += "    </linearGradient>\n";
  svg += "    <radialGradient id=\"ball\" cx=\"" + n(kBallX) + "\" cy=\"" + n(kBallY) + "\" r=\"" +
         n(kBallRadius) + "\" fx=\"" + n(kShineX) + "\" fy=\"" + n(kShineY) +
         "\" gradientUnits=\"userSpaceOnUse\">\n";
  svg += "      <stop offset=\"0\" stop-color=\"" + rgb(kBallLit) + "\"/>\n";
  svg += "      <stop offset=\"0.55\" stop-color=\"" + rgb(kBallBase) + "\"/>\n";
  svg += "      <stop offset=\"1\" stop-color=\"" + rgb(kBallDark) + "\"/>\n";
  svg += "    </radialGradient>\n";
  svg += "    <clipPath id=\"tile\">\n";
  // Only rx is given; SVG then uses the same value for ry, which matches the equal radii passed to
  // addRoundedRect.
  svg += "      <rect x=\"" + n(kTileInset) + "\" y=\"" + n(kTileInset) + "\" width=\"" +
         n(tileSize) + "\" height=\"" + n(tileSize) + "\" rx=\"" + n(kTileCorner) + "\"/>\n";
  svg += "    </clipPath>\n";
  svg += "  </defs>\n";
  svg += "  <rect x=\"" + n(kTileInset) + "\" y=\"" + n(kTileInset) + "\" width=\"" + n(tileSize) +
         "\" height=\"" + n(tileSize) + "\" rx=\"" + n(kTileCorner) + "\" fill=\"url(#field)\"/>\n";
  // The clip belongs to this group alone, so the border drawn after it keeps its full width.
  svg += "  <g clip-path=\"url(#tile)\" stroke=\"" + rgb(kChalk) + "\" fill=\"none\">\n";
  svg += "    <line x1=\"128\" y1=\"0\" x2=\"128\" y2=\"256\" stroke-width=\"" + n(kLineWidth) +
         "\"/>\n";
  svg += "    <circle cx=\"128\" cy=\"128\" r=\"" + n(kRingRadius) + "\" stroke-width=\"" +
         n(kRingWidth) + "\"/>\n";
  svg += "  </g>\n";
  svg += "  <rect x=\"" + n(kTileInset) + "\" y=\"" + n(kTileInset) + "\" width=\"" + n(tileSize) +
         "\" height=\"" + n(tileSize) + "\" rx=\"" + n(kTileCorner) + "\" fill=\"none\" stroke=\"" +
         rgb(kFieldEdge) + "\" stroke-width=\"" + n(kTileBorder) + "\"/>\n";
  svg += "  <circle cx=\"" + n(kBallX) + "\" cy=\"" + n(kBallY) + "\" r=\"" + n(kBallRadius) +
         "\" fill=\"url(#ball)\" stroke=\"" + rgb(kBallEdge) + "\" stroke-width=\"" +
         n(kBallBorder) + "\"/>\n";
  svg += "  <circle cx=\"" + n(kShineX) + "\" cy=\"" + n(kShineY) + "\" r=\"" + n(kShineRadius) +
         "\" fill=\"" + rgb(kShine) + "\"/>\n";
  svg += "</svg>\n";
  return svg;
}

}  // namespace vantle_art
