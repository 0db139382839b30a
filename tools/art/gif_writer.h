#pragma once

#include <QImage>
#include <QString>

namespace vantle_art {

// Writes a hard-edged ARGB picture as a one-frame GIF: fully transparent pixels share palette
// index 0, every other colour gets its own entry. Fails on partial alpha or more than 255
// colours, since either would be lost or blurred. Returns an empty string on success.
QString writeGif(const QImage& image, const QString& path);

}  // namespace vantle_art
