#pragma once

#include <QString>

#include "field/pictures.h"

namespace vantle {

// Where a picture built into the program is: under the prefix src/app/CMakeLists.txt gives it.
inline QString builtIn(const PictureFile& file) {
  return QStringLiteral(":/art/") + QLatin1String(file.name);
}

}  // namespace vantle
