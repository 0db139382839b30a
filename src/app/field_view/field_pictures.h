#pragma once

#include <QImage>
#include <QRect>
#include <QtGlobal>
#include <vector>

#include "app/field_view/picture_store.h"

namespace vantle {

// The store's pictures as the field view uses them: each converted once for painting at the
// density painted at, and the part of each that is not transparent, found once.
class FieldPictures {
 public:
  explicit FieldPictures(const PictureStore& store) : store_(store) {}

  // The density the images are made at; a change drops those made before.
  void setDensity(qreal density);
  // The picture of an id, made at the first paint that shows it.
  const QImage& image(int id);
  // In the picture's own pixels.
  QRect painted(int id);

 private:
  struct Ready {
    QImage image;
    QRect painted;
    bool measured = false;
  };

  Ready& ready(int id);

  const PictureStore& store_;
  qreal density_ = 1;
  std::vector<Ready> ready_;  // by picture id
};

// The size in device pixels of a size in a widget's pixels, covering every partial pixel.
QSize devicePixels(const QSize& size, qreal density);

}  // namespace vantle
