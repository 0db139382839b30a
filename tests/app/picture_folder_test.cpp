// Where the game looks for the pictures the match loads: in its own folder first (a build tree,
// or a folder holding the program and its pictures copied anywhere), then in share/games/vantle
// of the prefix it is installed in, wherever that prefix has been moved to.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include "app/field_view/picture_folder.h"
#include "app/looks/click_label.h"
#include "app/windows/start_window.h"
#include "field/pictures.h"
#include "shell_test.h"

namespace vantle {
namespace {

const QString kFromProgram = QStringLiteral(VANTLE_PICTURES_FROM_PROGRAM);
const QString kBuiltPictures = QFileInfo(QStringLiteral(VANTLE_GAME)).canonicalPath();

// A prefix as a user's machine holds it: the program's folder games/, and the data folder
// share/games/vantle, each with or without the eight pictures.
struct Prefix {
  Prefix(bool besideTheProgram, bool installed) {
    QDir().mkpath(program());
    QDir().mkpath(data());
    for (const PictureFile& picture : pictures::beside) {
      const QString built = QDir(kBuiltPictures).filePath(picture.name);
      if (besideTheProgram) {
        QFile::copy(built, QDir(program()).filePath(picture.name));
      }
      if (installed) {
        QFile::copy(built, QDir(data()).filePath(picture.name));
      }
    }
  }
  QString program() const { return QFileInfo(root.path()).canonicalFilePath() + "/usr/games"; }
  QString data() const {
    return QFileInfo(root.path()).canonicalFilePath() + "/usr/share/games/vantle";
  }
  QTemporaryDir root;
};

TEST(PictureFolders, ThePicturesBesideTheProgramComeFirstThenTheInstalledOnes) {
  const struct {
    const char* name;
    bool besideTheProgram, installed;
    const char* foundIn;  // "program", "data" or nothing
  } cases[] = {
      {"both", true, true, "program"},
      {"beside_alone", true, false, "program"},
      {"installed_alone", false, true, "data"},
      {"neither", false, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Prefix prefix(c.besideTheProgram, c.installed);
    const PictureFolders folders = pictureFolders(prefix.program(), kFromProgram);
    const QString folder = QString::fromLatin1(c.foundIn) == "program" ? prefix.program()
                           : QString::fromLatin1(c.foundIn) == "data"  ? prefix.data()
                                                                       : QString();
    for (const PictureFile& picture : pictures::beside) {
      const QString expected = folder.isEmpty() ? QString() : folder + '/' + picture.name;
      EXPECT_EQ(folders.find(QString::fromLatin1(picture.name)), expected) << picture.name;
    }
    EXPECT_EQ(folders.named(), prefix.program() + " or " + prefix.data());
  }
}

TEST(PictureFolders, AreFoundWhereverThePrefixIsMoved) {
  QTemporaryDir root;
  const QString first = root.filePath("usr"), moved = root.filePath("opt/moved");
  ASSERT_TRUE(QDir().mkpath(first + "/games"));
  ASSERT_TRUE(QDir().mkpath(first + "/share/games/vantle"));
  const QString real = QFileInfo(first).canonicalFilePath();
  EXPECT_EQ(pictureFolders(first + "/games", kFromProgram).named(),
            real + "/games or " + real + "/share/games/vantle");

  ASSERT_TRUE(QDir().mkpath(root.filePath("opt")));
  ASSERT_TRUE(QDir().rename(first, moved));
  const QString movedReal = QFileInfo(moved).canonicalFilePath();
  EXPECT_EQ(pictureFolders(moved + "/games", kFromProgram).named(),
            movedReal + "/games or " + movedReal + "/share/games/vantle");
}

TEST(PictureFolders, ThatAreMissingAreNamedWhereTheyWouldBe) {
  QTemporaryDir root;
  ASSERT_TRUE(QDir().mkpath(root.filePath("usr/games")));
  EXPECT_EQ(pictureFolders(root.filePath("usr/games"), kFromProgram).named(),
            QFileInfo(root.filePath("usr/games")).canonicalFilePath() + " or " +
                root.filePath("usr/share/games/vantle"));
}

TEST(PictureFolders, HoldEveryPictureInTheProgramsOwnFolderInTheBuildTree) {
  const PictureFolders folders = pictureFolders(kBuiltPictures, kFromProgram);
  for (const PictureFile& picture : pictures::beside) {
    EXPECT_EQ(folders.find(QString::fromLatin1(picture.name)), kBuiltPictures + '/' + picture.name);
  }
}

// The start window as the splash leaves it, on the folders the game would find from a program
// in prefix.program(), with "play" clicked.
struct PlayFromPrefix : testing::ShellTest {
  void play(const Prefix& prefix) {
    start = new StartWindow(messages, pictureFolders(prefix.program(), kFromProgram));
    hiddenSplash.show();
    hiddenSplash.hide();
    start->open();
    QTest::mouseClick(start->findChild<ClickLabel*>("Label3"), Qt::LeftButton);
  }
  QWidget hiddenSplash;
  QPointer<StartWindow> start;  // it deletes itself when closed
};

TEST_F(PlayFromPrefix, AFolderHoldingTheProgramAndItsPicturesPlays) {
  play(Prefix(/*besideTheProgram=*/true, /*installed=*/false));
  EXPECT_NE(testing::shownWindow("Form1"), nullptr);
  EXPECT_EQ(messages.shown, QStringList{});
}

TEST_F(PlayFromPrefix, TheInstalledLayoutPlays) {
  play(Prefix(/*besideTheProgram=*/false, /*installed=*/true));
  EXPECT_NE(testing::shownWindow("Form1"), nullptr);
  EXPECT_EQ(messages.shown, QStringList{});
}

TEST_F(PlayFromPrefix, WithThePicturesInNeitherPlaceTheMessageNamesBoth) {
  const Prefix prefix(/*besideTheProgram=*/false, /*installed=*/false);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(testing::exitStatusAfter([&] { play(prefix); }), 1);
  ::testing::internal::GetCapturedStderr();
  // The field window's own set is the first the set-up loads, its up picture first of all.
  EXPECT_EQ(messages.shown, QStringList{"player1up.gif: not found in " + prefix.program() + " or " +
                                        prefix.data()});
  EXPECT_FALSE(testing::anyWindow("Form1"));
}

}  // namespace
}  // namespace vantle
