#pragma once

#include <QString>
#include <QStringList>

namespace vantle {

// The folders the match's pictures are looked for in, in order: each picture is read from the
// first folder that holds a file of its name, and one that none holds is refused naming them all.
class PictureFolders {
 public:
  // One folder alone: what a test, or a picture of the field, reads from. Implicit, as a folder
  // is a list of one.
  PictureFolders(const QString& folder);  // NOLINT(google-explicit-constructor)
  explicit PictureFolders(QStringList inOrder);

  // The path of the file of that name in the first folder that holds one, or empty.
  QString find(const QString& fileName) const;
  // The folders as a message names them: "A" or "A or B".
  QString named() const;

 private:
  QStringList inOrder_;
};

// Where the game looks for its pictures: in its own folder first, so that a folder holding the
// program and its pictures plays wherever it is copied to; then in the installed data folder,
// where the path fromProgram leads from the program's folder (relative for a tree that can move,
// or absolute). Each is named with its links resolved where it exists, and named once.
PictureFolders pictureFolders(const QString& programFolder, const QString& fromProgram);

}  // namespace vantle
