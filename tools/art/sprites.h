#pragma once

#include <QImage>

namespace vantle_art {

enum class Team { Red, Yellow };

// A figure facing the top of the picture, 30 wide and 106 tall.
QImage figureUp(Team team);

// Exact quarter turns and flips, so all four facings are the same drawing.
QImage turnClockwise(const QImage& image);
QImage turnAnticlockwise(const QImage& image);
QImage flipVertically(const QImage& image);

QImage krobberBall();  // 36 x 36, dark grey
QImage pombelBall();   // 36 x 36, bright red
QImage glispBall();    // 18 x 18, gold

}  // namespace vantle_art
