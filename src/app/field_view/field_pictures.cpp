#include "app/field_view/field_pictures.h"

#include <QtMath>

#include "app/paint/shown_parts.h"

namespace vantle {

QSize devicePixels(const QSize& size, qreal density) {
  return {qCeil(size.width() * density), qCeil(size.height() * density)};
}

void FieldPictures::setDensity(qreal density) {
  if (density == density_) {
    return;
  }
  density_ = density;
  for (Ready& picture : ready_) {
    picture.image = QImage();
  }
}

FieldPictures::Ready& FieldPictures::ready(int id) {
  if (size_t(id) >= ready_.size()) {
    ready_.resize(size_t(id) + 1);
  }
  return ready_[size_t(id)];
}

QRect FieldPictures::painted(int id) {
  Ready& picture = ready(id);
  if (!picture.measured) {
    picture.painted = paintedPart(store_.pixmap(id).toImage());
    picture.measured = true;
  }
  return picture.painted;
}

const QImage& FieldPictures::image(int id) {
  QImage& image = ready(id).image;
  if (image.isNull()) {
    // Opaque pictures copy straight onto the window's pixels and premultiplied ones blend
    // straight onto them; scaled once to the screen's density rather than on every paint.
    image = store_.pixmap(id).toImage();
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                            : QImage::Format_RGB32);
    if (density_ != 1) {
      image = image.scaled(devicePixels(image.size(), density_), Qt::IgnoreAspectRatio,
                           Qt::FastTransformation);
      image.setDevicePixelRatio(density_);
    }
  }
  return image;
}

}  // namespace vantle
