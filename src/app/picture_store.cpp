#include "app/picture_store.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <array>

#include "field/layout.h"

namespace vantle {

namespace {

// The built-in picture of each layout art, in LayoutArt order.
constexpr std::array<const char*, kLayoutArtCount> kLayoutArtFiles{
    nullptr,
    ":/art/krobber.gif",
    ":/art/pombel.gif",
    ":/art/glisp.gif",
    ":/art/player1up.gif",
    ":/art/player1down.gif",
    ":/art/player1left.gif",
    ":/art/player2down.gif",
    ":/art/player2left.gif",
};

}  // namespace

PictureStore::PictureStore(const QString& directory) : directory_(directory) {
  pixmaps_.emplace_back();
  for (size_t art = 1; art < kLayoutArtFiles.size(); ++art) {
    pixmaps_.emplace_back(QString::fromLatin1(kLayoutArtFiles[art]));
  }
}

Picture PictureStore::load(const std::string& fileName) {
  const QString path = QDir(directory_).filePath(QString::fromStdString(fileName));
  if (!QFileInfo(path).isFile()) {
    throw PictureLoadError(fileName + ": not found");
  }
  QImageReader reader(path);
  const QImage image = reader.read();
  if (image.isNull()) {
    throw PictureLoadError(fileName + ": not a readable picture (" +
                           reader.errorString().toStdString() + ")");
  }
  // Converted once here to the screen's own format, so painting a frame only copies pixels.
  pixmaps_.push_back(QPixmap::fromImage(image));
  return {int(pixmaps_.size() - 1), image.width(), image.height()};
}

}  // namespace vantle
