#pragma once

#include <QString>

namespace vantle {

// The folder the match loads its pictures from: where the path fromProgram leads from the
// program's own folder (relative for a tree that can move, or absolute). Named with its links
// resolved where it exists, so that a message can tell the folder the game looked in.
QString pictureFolder(const QString& programFolder, const QString& fromProgram);

}  // namespace vantle
