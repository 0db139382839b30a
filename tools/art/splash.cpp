#include "splash.h"

#include <QFont>
#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "app/looks/window_looks.h"
#include "field/layout.h"
#include "sprites.h"

namespace vantle_art {

namespace {

constexpr int kWidth = 864;
constexpr int kHeight = 288;
// What the window shows; everything that matters is laid out inside it.
constexpr int kShownWidth = vantle::kSplashSize.width();
constexpr int kShownHeight = vantle::kSplashSize.height();

const QColor kGrass(vantle::kFieldColour.r, vantle::kFieldColour.g, vantle::kFieldColour.b);
const QColor kGrassStripe(72, 72, 6);
const QColor kChalk(232, 232, 212);

QFont titleFont() {
  // Loading the file itself keeps the title the same on any machine with the Debian font.
  const int id =
      QFontDatabase::addApplicationFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  QString family = QStringLiteral("DejaVu Sans");
  if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty()) {
    family = QFontDatabase::applicationFontFamilies(id).first();
  }
  QFont font(family);
  font.setBold(true);
  font.setPixelSize(112);
  return font;
}

void drawScaled(QPainter& painter, const QImage& picture, int x, int y, int scale) {
  painter.drawImage(QRect(x, y, picture.width() * scale, picture.height() * scale), picture);
}

}  // namespace

QImage splashPicture() {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(kGrass);
  QPainter painter(&image);

  // Mown stripes run the whole picture, so the part the window cuts off matches.
  for (int x = 0; x < kWidth; x += 64) {
    painter.fillRect(x + 32, 0, 32, kHeight, kGrassStripe);
  }

  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(kShownWidth / 2.0, kShownHeight / 2.0);
  painter.setPen(QPen(kChalk, 3));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(14.5, 14.5, kShownWidth - 29, kShownHeight - 29));
  painter.drawLine(QPointF(centre.x(), 14.5), QPointF(centre.x(), kShownHeight - 14.5));
  painter.drawEllipse(centre, 74, 74);
  // Three flat hoops on each end line, as the field shows them from above.
  for (double endX : {32.0, kShownWidth - 32.0}) {
    for (double hoopY : {-78.0, 0.0, 78.0}) {
      painter.drawEllipse(QPointF(endX, centre.y() + hoopY), 7, 30);
    }
  }

  const QFont font = titleFont();
  QPainterPath title;
  title.addText(0, 0, font, QStringLiteral("Vantle"));
  const QRectF box = title.boundingRect();
  title.translate(centre.x() - box.center().x(), 118 - box.center().y());

  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(20, 20, 0, 170));
  painter.drawPath(title.translated(6, 7));
  painter.setPen(QPen(QColor(70, 12, 10), 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(title);
  QLinearGradient fill(0, title.boundingRect().top(), 0, title.boundingRect().bottom());
  fill.setColorAt(0, QColor(255, 248, 214));
  fill.setColorAt(0.5, QColor(255, 222, 70));
  fill.setColorAt(1, QColor(232, 150, 20));
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawPath(title);

  // The two sides squaring up over the balls, drawn from the game's own sprites.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QImage red = turnClockwise(figureUp(Team::Red));
  const QImage yellow = turnAnticlockwise(figureUp(Team::Yellow));
  const int rowMiddle = 222;
  const int figureY = rowMiddle - red.height();
  drawScaled(painter, red, 60, figureY, 2);
  drawScaled(painter, yellow, kShownWidth - 60 - yellow.width() * 2, figureY, 2);
  const int ballsX = int(centre.x()) - 102;
  drawScaled(painter, pombelBall(), ballsX, rowMiddle - 36, 2);
  drawScaled(painter, glispBall(), ballsX + 84, rowMiddle - 18, 2);
  drawScaled(painter, krobberBall(), ballsX + 132, rowMiddle - 36, 2);
  painter.end();
  return image;
}

}  // namespace vantle_art
