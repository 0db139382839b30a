#pragma once

#include <QByteArray>
#include <QImage>

namespace vantle_art {

// The application icon drawn at size x size pixels (on the pixel grid below 48), and the same
// drawing as SVG text.
QImage iconPicture(int size);
QByteArray iconSvg();

}  // namespace vantle_art
