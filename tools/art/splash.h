#pragma once

#include <QImage>

namespace vantle_art {

// The opaque 864 x 288 title picture; the splash window shows only its top-left part.
QImage splashPicture();

}  // namespace vantle_art
