#include "app/looks/window_icon.h"

#include <QPixmap>

#include "app/looks/built_in_art.h"
#include "app/looks/own_png.h"

namespace vantle {

QIcon builtInWindowIcon() {
  QIcon icon;
  for (const PictureFile& size : pictures::windowIcon) {
    icon.addPixmap(QPixmap::fromImage(ownPng(builtIn(size))));
  }
  return icon;
}

}  // namespace vantle
