#include "app/field_view/picture_folder.h"

#include <QDir>
#include <QFileInfo>

namespace vantle {

QString pictureFolder(const QString& programFolder, const QString& fromProgram) {
  const QString path = QDir(programFolder).filePath(fromProgram);
  const QString found = QFileInfo(path).canonicalFilePath();
  return found.isEmpty() ? QDir::cleanPath(path) : found;
}

}  // namespace vantle
