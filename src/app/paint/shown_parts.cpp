#include "app/paint/shown_parts.h"

#include <QWidget>

namespace vantle {

QRect paintedPart(const QImage& picture) {
  if (!picture.hasAlphaChannel()) {
    return picture.rect();
  }
  const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  QRect painted;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(line[x]) != 0) {
        painted |= QRect(x, y, 1, 1);
      }
    }
  }
  return painted;
}

QRegion childWidgetsRegion(const QWidget& widget) {
  QRegion region;
  for (const QWidget* child : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isVisible()) {
      region += child->geometry();
    }
  }
  return region;
}

}  // namespace vantle
