#include <sys/stat.h>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <string>
#include <tuple>

#include "app/field_view/picture_store.h"
#include "app/looks/click_label.h"
#include "app/windows/start_window.h"
#include "field/layout.h"
#include "shell_test.h"
#include "test_gifs.h"

namespace vantle {
namespace {

using testing::GifPlan;
using testing::makeGif;

TEST(PictureStore, HoldsTheLayoutArtAndNumbersLoadedPicturesAfterIt) {
  PictureStore store(QCoreApplication::applicationDirPath());
  for (size_t art = 1; art < kLayoutArt.size(); ++art) {
    const Picture picture = layoutPicture(LayoutArt(art));
    EXPECT_EQ(store.pixmap(picture.id).size(), QSize(picture.widthPx, picture.heightPx)) << art;
  }

  // Ids run on from the layout's own in the order of loading, so the first load gets 9 and the
  // next 10. Both numbers depend on how many pictures the layout holds.
  EXPECT_EQ(store.load(pictures::team1Up.name), (Picture{9, 30, 106}));
  EXPECT_EQ(store.load(pictures::team2Left.name), (Picture{10, 106, 30}));
  EXPECT_EQ(store.pixmap(10).size(), QSize(106, 30));
  EXPECT_TRUE(store.pixmap(10).hasAlpha());
  // The folder's copies of the layout's own figures share the layout's pixels; another file
  // has its own.
  EXPECT_EQ(store.pixmap(9).cacheKey(), store.pixmap(int(LayoutArt::team1Up)).cacheKey());
  EXPECT_EQ(store.pixmap(10).cacheKey(), store.pixmap(int(LayoutArt::team2Left)).cacheKey());
  const Picture right = store.load(pictures::team1Right.name);
  for (size_t art = 1; art < kLayoutArt.size(); ++art) {
    EXPECT_NE(store.pixmap(right.id).cacheKey(), store.pixmap(int(art)).cacheKey()) << art;
  }
}

// The simulator takes these sizes from art/pictures.txt instead of the files, so both must agree.
TEST(PictureStore, LoadsEachPictureBesideTheGameAtTheSizeItsListGives) {
  PictureStore store(QCoreApplication::applicationDirPath());
  for (const PictureFile& file : pictures::beside) {
    const Picture picture = store.load(file.name);
    EXPECT_EQ(QSize(picture.widthPx, picture.heightPx), QSize(file.widthPx, file.heightPx))
        << file.name;
  }
}

// Declared ahead because the next test uses it before its definition.
void write(const QString& path, const QByteArray& bytes);

TEST(PictureStore, ALoadOfTheSameBytesSharesTheirPixelsAndAChangedFileIsReadAfresh) {
  QTemporaryDir directory;
  const QString path = directory.filePath("figure.gif");
  write(path, makeGif({.width = 30, .height = 106}));
  PictureStore store(directory.path());

  const Picture first = store.load("figure.gif");
  const Picture second = store.load("figure.gif");
  EXPECT_NE(first.id, second.id);
  // Pixmaps have equal cache keys when they are copies of one another. The same file decoded twice
  // would give equal pixels but different keys, so this proves sharing and not mere likeness.
  EXPECT_EQ(store.pixmap(first.id).cacheKey(), store.pixmap(second.id).cacheKey());

  write(path, makeGif({.width = 106, .height = 30}));
  // The second load took an id of its own although it shared pixels, so the third gets the one
  // after it. The swapped sides show that the name alone does not decide what is reused.
  EXPECT_EQ(store.load("figure.gif"), (Picture{second.id + 1, 106, 30}));
  // A picture already handed out keeps its old pixels when its file changes.
  EXPECT_EQ(store.pixmap(first.id).size(), QSize(30, 106));
}

// Replaces whatever the file held. A failed ASSERT returns from this function only, so the caller
// carries on with the failure recorded. The bytes are flushed when the QFile closes at the end of
// the scope.
void write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray png() {
  QImage image(8, 8, QImage::Format_ARGB32);
  image.fill(Qt::red);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return buffer.data();
}

// What stands under a picture's name next to the game, and the cause the set-up gives, where
// FOLDER stands for the folder the game looked in.
struct UnusableFile {
  const char* id;
  std::function<void(const QString& path)> put;  // leaves the file's place empty or fills it
  std::string cause;
};

// A GIF the set-up uses, cut after its first half when cut is true.
struct UsableFile {
  const char* id;
  GifPlan plan;
  bool cut = false;

  void put(const QString& path) const {
    const QByteArray gif = makeGif(plan);
    // Half of a GIF with several frames must still hold the whole first frame, or the case would
    // belong among the unusable files.
    write(path, cut ? gif.left(gif.size() / 2) : gif);
  }
};

void PrintTo(const UnusableFile& file, std::ostream* out) {
  *out << file.id;
}

void PrintTo(const UsableFile& file, std::ostream* out) {
  *out << file.id;
}

// The ids become part of test names, so they need to be unique and made of letters, digits and
// underscores. A GIF's header and screen descriptor take 13 bytes, so a cut at 10 falls inside
// them. The case without a frame keeps those 13 and a palette of 16 colours at 3 bytes each, 61
// bytes in all, before the trailer.
const UnusableFile kUnusable[] = {
    {"missing", [](const QString&) {}, "not found in FOLDER"},
    {"empty", [](const QString& path) { write(path, {}); }, "empty file"},
    {"cut_in_its_header", [](const QString& path) { write(path, makeGif({}).left(10)); },
     "truncated"},
    {"cut_in_its_picture",
     [](const QString& path) {
       const QByteArray gif = makeGif({});
       write(path, gif.left(gif.size() / 2));
     },
     "truncated"},
    {"a_png", [](const QString& path) { write(path, png()); }, "not a GIF picture"},
    {"a_text", [](const QString& path) { write(path, "Not a picture at all.\n"); },
     "not a GIF picture"},
    {"no_frame",
     [](const QString& path) {
       // The header and its palette, then the trailer.
       write(path, makeGif({}).left(13 + 3 * 16) + ';');
     },
     "not a picture"},
    {"a_directory", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); }, "a directory"},
    {"a_named_pipe",
     [](const QString& path) { ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0644), 0); },
     "not a regular file"},
    {"readable_by_no_one",
     [](const QString& path) {
       // The bytes go in first, since a file without permissions could not be opened for writing.
       write(path, makeGif({}));
       ASSERT_TRUE(QFile::setPermissions(path, {}));
     },
     "not readable"},
    {"a_huge_canvas",
     [](const QString& path) {
       // Only the canvas claims the huge size; the frame claims 40 x 24. At four bytes a pixel
       // such a canvas would take 14.4 GB, so the refusal has to come from the claimed size,
       // before any decoding.
       write(path, testing::claimingSizes({}, QSize(60000, 60000), QRect(0, 0, 40, 24)));
     },
     "picture too large (60000 × 60000)"},
    {"a_huge_first_frame",
     [](const QString& path) {
       // Here the canvas is small and the frame huge, so a check of the canvas alone would let it
       // through.
       write(path, testing::claimingSizes({}, QSize(40, 24), QRect(0, 0, 60000, 60000)));
     },
     "picture too large (60000 × 60000)"},
    {"far_out_on_an_unsized_canvas",
     [](const QString& path) {
       // Qt takes the canvas to reach as far as the frame.
       write(path, testing::claimingSizes({}, QSize(0, 0), QRect(60000, 0, 40, 24)));
     },
     "picture too large (60040 × 24)"},
    {"a_pixel_too_wide",
     [](const QString& path) { write(path, makeGif({.width = kMaxPictureSide + 1, .height = 2})); },
     "picture too large (4097 × 2)"},
    {"larger_than_any_picture",
     [](const QString& path) {
       QFile file(path);
       ASSERT_TRUE(file.open(QIODevice::WriteOnly));
       // One byte over 64 MiB, 67,108,865 in all. The resize fills the file with zeros, which are
       // no GIF either, so the expected cause also shows that the length is judged before the
       // content.
       ASSERT_TRUE(file.resize((qint64(64) << 20) + 1));
     },
     "file too large"},
};

// The widest case has exactly kMaxPictureSide columns, 4096, and is the counterpart of the refused
// 4097.
const UsableFile kUsable[] = {
    {"animated", {.frames = 3}},
    {"animation_cut_in_its_second_frame", {.frames = 3}, true},
    {"interlaced", {.interlaced = true}},
    {"opaque", {.transparent = false}},
    {"as_wide_as_allowed", {.width = kMaxPictureSide, .height = 2}},
};

// The pictures beside the game in a directory of their own, one of them replaced.
template <typename File>
struct PictureFileTest : testing::ShellTest,
                         ::testing::WithParamInterface<std::tuple<PictureFile, File>> {
  PictureFileTest() {
    for (const PictureFile& picture : pictures::beside) {
      QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(picture.name),
                  path(picture.name));
    }
    // The old file has to go before the new one is put, because mkdir and mkfifo fail on a name in
    // use, and the missing case needs the place empty. The contents are noted last so that they
    // include the replacement.
    QFile::remove(path(name()));
    file().put(path(name()));
    before = contents();
  }
  const char* name() const { return std::get<0>(this->GetParam()).name; }
  const File& file() const { return std::get<1>(this->GetParam()); }
  QString path(const char* fileName) const { return QDir(directory.path()).filePath(fileName); }
  // One line per entry with name, size and time of change in milliseconds, so a file added,
  // removed or rewritten shows up as a difference. QDir::System is needed for the named pipe,
  // which Qt leaves out otherwise.
  QStringList contents() const {
    QStringList entries;
    for (const QFileInfo& entry : QDir(directory.path())
                                      .entryInfoList(QDir::AllEntries | QDir::System |
                                                     QDir::Hidden | QDir::NoDotAndDotDot)) {
      entries << entry.fileName() + ' ' + QString::number(entry.size()) + ' ' +
                     entry.lastModified().toString(Qt::ISODateWithMs);
    }
    return entries;
  }
  // The start window as the splash leaves it, with "play" clicked.
  void play() {
    start = new StartWindow(messages, directory.path());
    hiddenSplash.show();
    hiddenSplash.hide();
    start->open();
    QTest::mouseClick(start->findChild<ClickLabel*>("Label3"), Qt::LeftButton);
  }
  QTemporaryDir directory;
  QStringList before;
  QWidget hiddenSplash;
  QPointer<StartWindow> start;  // it deletes itself when closed
};

template <typename Param>
std::string caseName(const ::testing::TestParamInfo<Param>& info) {
  // Drops the extension, as a dot is not allowed in a test name: figure.gif with the id empty
  // gives figure_empty.
  const std::string name = std::get<0>(info.param).name;
  return name.substr(0, name.find('.')) + "_" + std::get<1>(info.param).id;
}

using UnusablePictureTest = PictureFileTest<UnusableFile>;

TEST_P(UnusablePictureTest, EndsTheSetUpNamingTheFileAndCauseAndLeavesAllAsItWas) {
  ::testing::internal::CaptureStderr();
  // The click has to happen inside the running loop, because a request to exit made before exec()
  // has no effect. A result of -1 would mean that the watchdog ended it.
  EXPECT_EQ(testing::exitStatusAfter([&] { play(); }), 1);
  const std::string errors = ::testing::internal::GetCapturedStderr();

  std::string cause = file().cause;
  if (const size_t folder = cause.find("FOLDER"); folder != std::string::npos) {
    // The temporary folder differs on each run, so its path is filled in here; 6 is the length of
    // FOLDER.
    cause.replace(folder, 6, directory.path().toStdString());
  }
  const std::string message = std::string(name()) + ": " + cause;
  EXPECT_EQ(messages.shown, QStringList{QString::fromStdString(message)});
  EXPECT_EQ(messages.owners, QStringList{"frmStart"});
  // Compares the whole of the error output, so even an unrelated Qt warning fails the test.
  EXPECT_EQ(errors, message + "\n");
  // Counts hidden windows too: Form1 must not exist at all, not merely stay unseen.
  EXPECT_FALSE(testing::anyWindow("Form1"));
  EXPECT_EQ(contents(), before);
}

INSTANTIATE_TEST_SUITE_P(Files, UnusablePictureTest,
                         ::testing::Combine(::testing::ValuesIn(pictures::beside),
                                            ::testing::ValuesIn(kUnusable)),
                         caseName<UnusablePictureTest::ParamType>);

using UsablePictureTest = PictureFileTest<UsableFile>;

TEST_P(UsablePictureTest, IsUsedAtItsOwnSizeShowingItsFirstFrame) {
  play();
  // No event loop has run since the click, so the set-up must be complete by the time the click
  // returns.
  EXPECT_NE(testing::shownWindow("Form1"), nullptr);
  EXPECT_TRUE(messages.shown.isEmpty());

  const GifPlan& plan = file().plan;
  // A second store on the same folder gives access to the pixels.
  PictureStore store(directory.path());
  const Picture picture = store.load(name());
  // Stops here on a wrong size, since the loops below would read outside the image.
  ASSERT_EQ(QSize(picture.widthPx, picture.heightPx), QSize(plan.width, plan.height));
  const QImage shown = store.pixmap(picture.id).toImage();
  EXPECT_EQ(shown.hasAlphaChannel(), plan.transparent);
  int wrong = 0;
  for (int y = 0; y < plan.height; ++y) {
    for (int x = 0; x < plan.width; ++x) {
      const QColor expected = testing::firstFrameColour(plan, x, y);
      const QColor actual = shown.pixelColor(x, y);
      // The colour under a fully transparent pixel does not matter. QColor::rgb() reports every
      // colour as opaque, so alpha needs its own comparison.
      if (actual.alpha() != expected.alpha() ||
          (expected.alpha() != 0 && actual.rgb() != expected.rgb())) {
        // Counts each wrong pixel but names the first three only, as a bad decode could spoil
        // thousands.
        if (++wrong <= 3) {
          ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, UsablePictureTest,
                         ::testing::Combine(::testing::ValuesIn(pictures::beside),
                                            ::testing::ValuesIn(kUsable)),
                         caseName<UsablePictureTest::ParamType>);

}  // namespace
}  // namespace vantle
