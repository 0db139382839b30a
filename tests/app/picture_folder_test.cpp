// Where the game looks for the pictures the match loads: beside the program in the build tree,
// share/games/vantle of the prefix when installed, wherever that prefix has been moved to.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/field_view/picture_folder.h"
#include "field/pictures.h"
#include "shell_test.h"

namespace vantle {
namespace {

const QString kFromProgram = QStringLiteral(VANTLE_PICTURES_FROM_PROGRAM);

TEST(PictureFolder, IsShareGamesVantleOfThePrefixWhereverThePrefixIsMoved) {
  QTemporaryDir root;
  const QString first = root.filePath("usr"), moved = root.filePath("opt/moved");
  ASSERT_TRUE(QDir().mkpath(first + "/games"));
  ASSERT_TRUE(QDir().mkpath(first + "/share/games/vantle"));
  const QString real = QFileInfo(first).canonicalFilePath();
  EXPECT_EQ(pictureFolder(first + "/games", kFromProgram), real + "/share/games/vantle");

  ASSERT_TRUE(QDir().mkpath(root.filePath("opt")));
  ASSERT_TRUE(QDir().rename(first, moved));
  EXPECT_EQ(pictureFolder(moved + "/games", kFromProgram),
            QFileInfo(moved).canonicalFilePath() + "/share/games/vantle");
}

TEST(PictureFolder, ThatIsMissingIsNamedWhereItWouldBe) {
  QTemporaryDir root;
  ASSERT_TRUE(QDir().mkpath(root.filePath("usr/games")));
  EXPECT_EQ(pictureFolder(root.filePath("usr/games"), kFromProgram),
            root.filePath("usr/share/games/vantle"));
}

TEST(PictureFolder, IsTheProgramsOwnFolderInTheBuildTree) {
  const QString programFolder = QFileInfo(QStringLiteral(VANTLE_GAME)).canonicalPath();
  EXPECT_EQ(pictureFolder(programFolder, kFromProgram), programFolder);
  for (const PictureFile& picture : pictures::beside) {
    EXPECT_TRUE(QFileInfo::exists(QDir(programFolder).filePath(picture.name))) << picture.name;
  }
}

}  // namespace
}  // namespace vantle
