#pragma once

#include <QPixmap>
#include <QString>
#include <string>
#include <vector>

#include "platform/picture.h"

namespace vantle {

// Every picture a match can show, by id, ready to paint: the field's own layout art (ids 1 to 8)
// from the program, and the pictures the match loads from a directory (ids from 9 upward).
class PictureStore {
 public:
  explicit PictureStore(const QString& directory);

  // Reads a picture file of the directory; throws PictureLoadError naming the file and the cause.
  Picture load(const std::string& fileName);
  // The picture of an id the store handed out.
  const QPixmap& pixmap(int id) const { return pixmaps_[size_t(id)]; }

 private:
  QString directory_;
  std::vector<QPixmap> pixmaps_;
};

}  // namespace vantle
