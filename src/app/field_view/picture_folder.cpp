#include "app/field_view/picture_folder.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

namespace vantle {

namespace {

// The folder with its links resolved where it exists, else as the path names it.
QString resolved(const QString& path) {
  const QString found = QFileInfo(path).canonicalFilePath();
  return found.isEmpty() ? QDir::cleanPath(path) : found;
}

}  // namespace

PictureFolders::PictureFolders(const QString& folder) : inOrder_{folder} {}

PictureFolders::PictureFolders(QStringList inOrder) : inOrder_(std::move(inOrder)) {}

QString PictureFolders::find(const QString& fileName) const {
  for (const QString& folder : inOrder_) {
    const QString path = QDir(folder).filePath(fileName);
    // A file there that cannot be used is still this folder's: it is refused, not passed over
    // for another folder's file of the same name.
    if (QFileInfo::exists(path)) {
      return path;
    }
  }
  return {};
}

QString PictureFolders::named() const {
  return inOrder_.join(QStringLiteral(" or "));
}

PictureFolders pictureFolders(const QString& programFolder, const QString& fromProgram) {
  QStringList inOrder{resolved(programFolder)};
  const QString installed = resolved(QDir(programFolder).filePath(fromProgram));
  if (installed != inOrder.front()) {
    inOrder.push_back(installed);
  }
  return PictureFolders(inOrder);
}

}  // namespace vantle
