#include "app/looks/own_png.h"

#include <QImageReader>

namespace vantle {

QImage ownPng(const QString& path) {
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

}  // namespace vantle
