#pragma once

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <string>
#include <vector>

#include "app/field_view/picture_folder.h"
#include "field/pictures.h"
#include "platform/picture.h"

namespace vantle {

// The largest side a loaded picture may have, in pixels: far above any figure the field shows,
// far below a size that would take the machine's memory.
inline constexpr int kMaxPictureSide = 4096;

// A picture file's bytes as the store uses them: a whole GIF, no more than kMaxPictureSide a
// side, its first frame. Throws PictureLoadError naming the file and the cause.
QImage decodePicture(const QByteArray& bytes, const std::string& fileName);

// Every picture a match can show, by id, ready to paint: the field's own layout art from the
// program (the ids of kLayoutArt), and the pictures the match loads from its folders (the ids
// after them).
class PictureStore {
 public:
  explicit PictureStore(const PictureFolders& folders);

  // Reads a picture file of the folders; throws PictureLoadError naming the file and the cause.
  Picture load(const std::string& fileName);
  // The picture of an id the store handed out.
  const QPixmap& pixmap(int id) const { return pixmaps_[size_t(id)]; }

 private:
  // A file as it was read, and its picture: the layout art's, then the folder's.
  struct LoadedFile {
    QByteArray bytes;
    QPixmap pixmap;
  };

  PictureFolders folders_;
  std::vector<QPixmap> pixmaps_;
  std::vector<LoadedFile> files_;
};

}  // namespace vantle
