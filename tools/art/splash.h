#pragma once

#include <QImage>

namespace vantle_art {

// The opaque 864 x 288 title picture; the window shows only its top-left 820 x 282.
QImage splashPicture();

}  // namespace vantle_art
