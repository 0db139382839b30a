// The match as a moving picture, which a build with Qt draws.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <sstream>

#include "app/looks/built_in_art.h"
#include "app/windows/field_window.h"
#include "app/windows/message_service.h"
#include "field/layout.h"
#include "field/pictures.h"
#include "heatmap.h"
#include "platform/stirred_random.h"
#include "sim_run.h"
#include "test_gif.h"

namespace vantle::sim::test {
namespace {

// A FieldWindow's messages, answered at once.
struct NoMessages : MessageService {
  void show(QWidget&, const QString&) override {}
};

std::string bytesOf(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A movie of the arguments, read back; the run must succeed.
GifFile movieOf(std::vector<std::string> args, const std::string& name, bool pictures) {
  const std::string file = writeFile(name, "");
  args.insert(args.end(), {"--movie", file});
  const SimResult result = runWith(args);
  EXPECT_EQ(result.status, 0) << result.err;
  return readGif(file, pictures);
}

QRect pixelBox(const char* name) {
  const LayoutRow& row = layoutRow(name);
  return QRect(row.left / kTwipsPerPixel, row.top / kTwipsPerPixel, row.width / kTwipsPerPixel,
               row.height / kTwipsPerPixel);
}

// The field window of a match just set up, shown with its timers stopped so that nothing moves:
// what it paints is its first picture.
class ShownFieldWindow {
 public:
  explicit ShownFieldWindow(QSize size) {
    testApplication();
    // The caret stays on, as it is when the window first paints.
    QApplication::setCursorFlashTime(0);
    window_ = new FieldWindow(messages_, QCoreApplication::applicationDirPath(),
                              std::make_unique<StirredRandom>(1, [] { return uint32_t{0}; }));
    stopTimers();
    window_->resize(size);
    window_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_));
  }
  ~ShownFieldWindow() { delete window_; }

  FieldWindow& window() { return *window_; }
  // The match stands still; a repaint then shows at once rather than with the next tick's.
  void stopTimers() {
    for (QTimer* timer : window_->findChildren<QTimer*>()) {
      timer->stop();
    }
  }
  // What the window has painted, as the platform holds it.
  QImage painted() {
    return window_->screen()
        ->grabWindow(window_->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }

 private:
  NoMessages messages_;
  FieldWindow* window_;
};

// The picture of a movie's frame against the window's, each pixel of the window's shown in the
// movie's colour nearest to it; the number of pixels that differ.
int differingPixels(const GifFile& movie, const QImage& frame, const QImage& window,
                    const QRect& where) {
  NearestColours shownAs(movie.colours);
  int differing = 0;
  for (int y = where.top(); y <= where.bottom(); ++y) {
    for (int x = where.left(); x <= where.right(); ++x) {
      differing += frame.pixel(x, y) != shownAs(window.pixel(x, y));
    }
  }
  return differing;
}

struct StretchCase {
  std::vector<std::string> args;
  std::vector<int> delays;  // hundredths of a second
};

TEST(SimMovie, HasAFrameForEachKthTickOfItsStretchShownUntilTheNextAndTheLastForTwoSeconds) {
  const std::vector<StretchCase> cases{
      {{"--ticks", "0"}, {200}},
      {{"--ticks", "3"}, {5, 5, 5, 200}},
      {{"--ticks", "12", "--movie-every", "4"}, {20, 20, 20, 200}},
      // Ticks 0, 3, 6, 9, then the last of the run.
      {{"--ticks", "10", "--movie-every", "3"}, {15, 15, 15, 5, 200}},
      {{"--ticks", "20", "--movie-from", "5", "--movie-to", "9"}, {5, 5, 5, 5, 200}},
      // Ticks 3, 5, 7, then the stretch's last.
      {{"--ticks", "20", "--movie-every", "2", "--movie-from", "3", "--movie-to", "8"},
       {10, 10, 5, 200}},
      {{"--ticks", "6", "--movie-from", "6"}, {200}},
  };
  for (const StretchCase& c : cases) {
    std::vector<std::string> args{"--seed", "7"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(::testing::PrintToString(args));
    const GifFile movie = movieOf(args, "stretch.gif", false);
    std::vector<int> delays;
    for (const GifFrame& frame : movie.frames) {
      delays.push_back(frame.delay);
    }
    EXPECT_EQ(delays, c.delays);
    EXPECT_EQ(movie.loops, 0);
    ASSERT_FALSE(movie.frames.empty());
    // The first frame is whole; the others hold what changed, the rest left as it was.
    EXPECT_EQ(movie.frames[0].rect, QRect(QPoint(0, 0), movie.size));
    EXPECT_EQ(movie.frames[0].transparent, -1);
    for (size_t i = 1; i < movie.frames.size(); ++i) {
      EXPECT_GE(movie.frames[i].transparent, 0) << i;
      EXPECT_TRUE(QRect(QPoint(0, 0), movie.size).contains(movie.frames[i].rect)) << i;
    }
  }
}

// With draws of 0 no seeker catches the glisp: a match as long as the ticks asked for.
std::string longMatchDraws() {
  std::string zeros;
  for (int i = 0; i < 20000; ++i) {
    zeros += "0\n";
  }
  return writeFile("long_match.draws", zeros);
}

struct HeldCase {
  uint64_t every;
  std::vector<int> delays;  // hundredths of a second
};

// A control block holds up to 65535 hundredths: a frame shown longer goes on in frames that
// change nothing.
TEST(SimMovie, HoldsAFrameLongerThanOneGifImageHoldsAcrossFrames) {
  const std::string draws = longMatchDraws();
  const std::vector<HeldCase> cases{
      {13107, {65535, 200}},
      {13108, {65535, 5, 200}},
      {26215, {65535, 65535, 5, 200}},
  };
  for (const HeldCase& c : cases) {
    const std::string every = std::to_string(c.every);
    SCOPED_TRACE("--movie-every " + every);
    const GifFile movie =
        movieOf({"--draws", draws, "--ticks", every, "--movie-every", every}, "held.gif", false);
    std::vector<int> delays;
    for (const GifFrame& frame : movie.frames) {
      delays.push_back(frame.delay);
    }
    EXPECT_EQ(delays, c.delays);
    for (size_t i = 1; i + 1 < movie.frames.size(); ++i) {
      EXPECT_EQ(movie.frames[i].rect, QRect(0, 0, 1, 1)) << i;
    }
  }
}

TEST(SimMovie, EndsWithTheMatchTwoSecondsOnItsLastTickWhenTheMatchEndsBeforeTheStretch) {
  const std::string file = writeFile("whole.gif", "");
  const SimResult result = runWith({"--seed", "7", "--movie-every", "10", "--movie", file});
  ASSERT_EQ(result.status, 0) << result.err;
  uint64_t end = 0;
  ASSERT_EQ(std::sscanf(result.out.c_str(), "tick %lu:", &end), 1) << result.out;
  ASSERT_NE(end % 10, 0u) << "the match should end between two frames";
  const GifFile movie = readGif(file, false);
  // Every tenth tick from 0 on, then the last.
  ASSERT_EQ(movie.frames.size(), end / 10 + 2);
  for (size_t i = 0; i + 2 < movie.frames.size(); ++i) {
    EXPECT_EQ(movie.frames[i].delay, 50) << i;
  }
  EXPECT_EQ(movie.frames[movie.frames.size() - 2].delay, int(end % 10) * 5);
  EXPECT_EQ(movie.frames.back().delay, 200);
}

TEST(SimMovie, AStretchThatStartsAfterTheRunsEndHoldsItsLastFrameAlone) {
  // The match ends at tick 267, before the stretch: a status 2 would come after the summary.
  const std::string file = writeFile("too_late.gif", "");
  const SimResult result = runWith({"--seed", "7", "--movie-from", "400", "--movie", file});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out.rfind("tick 267: ", 0), 0u) << result.out;
  const GifFile movie = readGif(file, true);
  ASSERT_EQ(movie.frames.size(), 1u);
  EXPECT_EQ(movie.frames.front().delay, 200);
  // The field as the match ended, with its end message: the last frame of a stretch in time.
  const GifFile inTime = movieOf({"--seed", "7", "--movie-from", "260"}, "in_time.gif", true);
  ASSERT_EQ(inTime.frames.size(), 8u);
  EXPECT_EQ(movie.frames.front().picture, inTime.frames.back().picture);
}

TEST(SimMovie, LeavesTheTraceAsItIs) {
  const std::string file = writeFile("traced.gif", "");
  const SimResult plain = runWith({"--seed", "7", "--trace", "--ticks", "30"});
  const SimResult filmed = runWith({"--seed", "7", "--trace", "--ticks", "30", "--movie", file});
  ASSERT_EQ(filmed.status, 0) << filmed.err;
  EXPECT_EQ(filmed.out, plain.out);
  EXPECT_EQ(readGif(file, false).frames.size(), 31u);
}

TEST(SimMovie, FirstFrameIsTheFieldWindowsFirstPaint) {
  const GifFile movie = movieOf({"--seed", "7", "--ticks", "1"}, "first.gif", true);
  ASSERT_EQ(movie.frames.size(), 2u);
  // As far as the layout reaches: 15495 twips right and 11325 down.
  EXPECT_EQ(movie.size.width(), 1033);
  EXPECT_GT(movie.size.height(), 755);

  ShownFieldWindow shown(movie.size);
  const QImage window = shown.painted();
  ASSERT_GE(window.width(), movie.size.width());
  ASSERT_GE(window.height(), movie.size.height());
  const QImage& frame = movie.frames[0].picture;
  const QRect field(0, 0, 1033, 755);
  EXPECT_EQ(differingPixels(movie, frame, window, field), 0);
  // Only the blends of text and of the boxes' rounded corners need a colour of the movie's
  // nearest to them: everything else is the window's very colour.
  int exact = 0;
  for (int y = 0; y < field.height(); ++y) {
    for (int x = 0; x < field.width(); ++x) {
      exact += frame.pixel(x, y) == window.pixel(x, y);
    }
  }
  EXPECT_GT(exact, field.width() * field.height() * 995 / 1000);
  // Below the field the window shows its own colour, where the last frame writes its message.
  EXPECT_EQ(differingPixels(movie, frame, window, QRect(0, 755, 1033, movie.size.height() - 755)),
            0);
}

// A frame that holds only what changed, laid over the frames before, shows what a whole frame
// of the same tick shows, in the same colours whichever stretch the movie has.
TEST(SimMovie, EachFrameShowsWhatAWholeFrameOfItsTickShows) {
  // Shrunk, the figures' edges are blends of the colours: shown as the nearest ones.
  for (const std::string scale : {"1", "0.5"}) {
    SCOPED_TRACE("scale " + scale);
    const GifFile whole = movieOf(
        {"--seed", "9", "--autopilot", "--ticks", "40", "--movie-scale", scale}, "all.gif", true);
    const GifFile late = movieOf({"--seed", "9", "--autopilot", "--movie-from", "37", "--movie-to",
                                  "38", "--movie-scale", scale},
                                 "late.gif", true);
    ASSERT_EQ(whole.frames.size(), 41u);
    ASSERT_EQ(late.frames.size(), 2u);
    EXPECT_EQ(late.colours, whole.colours);
    EXPECT_EQ(late.frames[0].rect, QRect(QPoint(0, 0), late.size));
    EXPECT_TRUE(late.frames[0].picture == whole.frames[37].picture);
    EXPECT_FALSE(whole.frames[37].picture == whole.frames[0].picture);
  }
}

// Every colour of every picture the field can show is in the movie's colours as it is.
TEST(SimMovie, HoldsEveryColourOfTheFieldsPicturesAsItIs) {
  const GifFile movie = movieOf({"--seed", "7", "--ticks", "0"}, "colours.gif", false);
  testApplication();
  std::vector<QString> files;
  for (const PictureFile& art : std::span(kLayoutArt).subspan(1)) {
    files.push_back(builtIn(art));
  }
  for (const PictureFile& file : pictures::beside) {
    files.push_back(QCoreApplication::applicationDirPath() + "/" + QLatin1String(file.name));
  }
  for (const QString& file : files) {
    const QImage picture = QImage(file).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(picture.isNull()) << file.toStdString();
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        const QRgb colour = picture.pixel(x, y);
        if (qAlpha(colour) == 255) {
          ASSERT_NE(std::find(movie.colours.begin() + 1, movie.colours.end(), colour),
                    movie.colours.end())
              << file.toStdString() << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST(SimMovie, AFrameAfterAGoalShowsTheNewScoreAsTheWindowsBoxShowsIt) {
  // The first tick whose trace line has another score.
  const SimResult trace = runWith({"--seed", "7", "--trace"});
  ASSERT_EQ(trace.status, 0);
  uint64_t goal = 0;
  std::string team, score;
  for (const std::string& line : linesOf(trace.out)) {
    for (const char* name : {"team1", "team2"}) {
      const std::string key = std::string("\"") + name + "\":\"";
      const size_t at = line.find(key);
      if (goal == 0 && at != std::string::npos && line.compare(at + key.size(), 2, "0\"") != 0) {
        goal = std::stoull(line.substr(line.find("\"tick\":") + 7));
        team = name;
        score = line.substr(at + key.size(), line.find('"', at + key.size()) - at - key.size());
      }
    }
  }
  ASSERT_GT(goal, 0u) << "no goal in the match";

  const GifFile movie = movieOf(
      {"--seed", "7", "--movie-from", std::to_string(goal - 1), "--movie-to", std::to_string(goal)},
      "goal.gif", true);
  ASSERT_EQ(movie.frames.size(), 2u);
  const QRect box = pixelBox(team.c_str());
  ShownFieldWindow shown(movie.size);
  const QImage before = shown.painted();
  (shown.window().field().*(team == "team1" ? &Field::team1 : &Field::team2)).Text = score;
  // Any key the window hands the match shows the scores as they are.
  auto* text1 = shown.window().findChild<QLineEdit*>("Text1");
  QTest::keyClick(text1, Qt::Key_End);
  auto* scoreBox = shown.window().findChild<QLineEdit*>(QString::fromStdString(team));
  ASSERT_EQ(scoreBox->text().toStdString(), score);
  shown.stopTimers();
  scoreBox->repaint();
  const QImage after = shown.painted();
  ASSERT_GT(differingPixels(movie, movie.frames[0].picture, after, box), 0) << "the same box";

  EXPECT_EQ(differingPixels(movie, movie.frames[0].picture, before, box), 0) << team;
  EXPECT_EQ(differingPixels(movie, movie.frames[1].picture, after, box), 0) << team << " " << score;
}

TEST(SimMovie, WritesTheEndMessageUnderTheFieldOfTheLastFrameOnly) {
  const GifFile movie = movieOf({"--seed", "7", "--ticks", "4"}, "message.gif", true);
  ASSERT_EQ(movie.frames.size(), 5u);
  const QRect under(0, 755, movie.size.width(), movie.size.height() - 755);
  const auto written = [&](const QImage& picture) {
    int light = 0;
    for (int y = under.top(); y <= under.bottom(); ++y) {
      for (int x = under.left(); x <= under.right(); ++x) {
        light += qGray(picture.pixel(x, y)) > 200;
      }
    }
    return light;
  };
  for (size_t i = 0; i + 1 < movie.frames.size(); ++i) {
    EXPECT_EQ(written(movie.frames[i].picture), 0) << i;
  }
  // "tick 4: no catch; team1 0, team2 0", in white.
  EXPECT_GT(written(movie.frames.back().picture), 100);
}

TEST(SimMovie, SameMatchGivesTheSameBytesAndAnotherOtherBytes) {
  const std::string one = writeFile("one.gif", ""), two = writeFile("two.gif", ""),
                    other = writeFile("other.gif", "");
  for (const auto& [seed, file] : {std::pair{"11", one}, {"11", two}, {"12", other}}) {
    ASSERT_EQ(runWith({"--seed", seed, "--autopilot", "--ticks", "60", "--movie", file}).status, 0);
  }
  EXPECT_FALSE(bytesOf(one).empty());
  EXPECT_EQ(bytesOf(one), bytesOf(two));
  EXPECT_NE(bytesOf(one), bytesOf(other));
}

TEST(SimMovie, ShrinksByItsScale) {
  const GifFile full = movieOf({"--seed", "7", "--ticks", "2"}, "full.gif", false);
  const GifFile half =
      movieOf({"--seed", "7", "--ticks", "2", "--movie-scale", "0.5"}, "half.gif", false);
  EXPECT_EQ(half.size, QSize(int(std::lround(full.size.width() * 0.5)),
                             int(std::lround(full.size.height() * 0.5))));
  EXPECT_EQ(half.frames.size(), full.frames.size());
}

// The heatmap's field, with nothing counted on it, is the movie's field where no figure and no
// text box stands.
TEST(SimMovie, AgreesWithTheHeatmapsField) {
  testApplication();
  const GifFile movie = movieOf({"--seed", "7", "--ticks", "0"}, "agree.gif", true);
  const QImage field = QImage::fromData(QByteArray::fromStdString(Heatmap().png()), "PNG")
                           .convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(field.width(), movie.size.width());
  std::vector<QRect> covered;
  for (const LayoutRow& row : fieldLayout()) {
    if (row.kind == LayoutKind::sprite || row.kind == LayoutKind::textBox) {
      covered.push_back(pixelBox(std::string(row.name).c_str()).adjusted(-1, -1, 1, 1));
    }
  }
  NearestColours shownAs(movie.colours);
  int compared = 0, differing = 0;
  for (int y = 0; y < field.height(); ++y) {
    for (int x = 0; x < field.width(); ++x) {
      if (std::ranges::none_of(covered, [&](const QRect& r) { return r.contains(x, y); })) {
        ++compared;
        differing += movie.frames[0].picture.pixel(x, y) != shownAs(field.pixel(x, y));
      }
    }
  }
  EXPECT_GT(compared, field.width() * field.height() / 2);
  EXPECT_EQ(differing, 0);
}

struct BadPath {
  std::string file, says;
};

TEST(SimMovie, RefusesAFileItCannotWriteBeforeThePlayNamingItAndWhy) {
  const std::string folder = writeFile("a_folder.gif", "");
  std::filesystem::remove(folder);
  std::filesystem::create_directory(folder);
  const std::string plain = writeFile("plain.txt", "text");
  const std::vector<BadPath> cases{
      {"/nonexistent/m.gif", "/nonexistent/m.gif: cannot be written: no such file or directory"},
      {folder, folder + ": cannot be written: is a directory"},
      {plain + "/m.gif", plain + "/m.gif: cannot be written: not a directory"},
  };
  for (const BadPath& bad : cases) {
    SCOPED_TRACE(bad.says);
    const SimResult result = runWith({"--seed", "1", "--ticks", "3", "--movie", bad.file});
    // An output that cannot be written, as for the heatmap.
    EXPECT_EQ(result.status, 4);
    EXPECT_NE(result.err.find(bad.says), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST(SimMovie, RefusesArgumentsItCannotUse) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"--movie-every", "2"}, "--movie-every needs --movie"},
      {{"--movie-scale", "0.5"}, "--movie-scale needs --movie"},
      {{"--matches", "2", "--movie", "m.gif"}, "--movie and --matches conflict"},
      {{"--movie", "m.gif", "--movie-every", "0"}, "--movie-every needs at least 1"},
      {{"--movie", "m.gif", "--movie-from", "9", "--movie-to", "3"},
       "--movie-from 9 is after --movie-to 3"},
      {{"--movie", "m.gif", "--movie-scale", "0"}, "'0' is not a number above 0 and at most 1"},
      {{"--movie", "m.gif", "--movie-scale", "1.5"}, "'1.5' is not a number above 0 and"},
      {{"--movie", "m.gif", "--movie-scale", "half"}, "'half' is not a number above 0 and"},
      {{"--movie", "m.gif", "--movie-scale", "5e-1"}, "'5e-1' is not a number above 0 and"},
  };
  for (const auto& [args, says] : cases) {
    std::vector<std::string> line{"--seed", "1"};
    line.insert(line.end(), args.begin(), args.end());
    const SimResult result = runWith(line);
    SCOPED_TRACE(says);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find(says), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
  EXPECT_FALSE(std::filesystem::exists("m.gif"));
}

// What a folder holds, by name.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::ranges::sort(names);
  return names;
}

TEST(SimMovie, PutsTheFileInPlaceOnlyWhenTheRunEndsWell) {
  const std::filesystem::path folder =
      std::filesystem::path(writeFile("in_place", "")).replace_filename("in_place_folder");
  std::filesystem::create_directories(folder);
  const std::string target = (folder / "m.gif").string();
  std::ofstream(target) << "an older movie";
  const std::string draws = (folder / "few.draws").string();
  std::ofstream(draws) << "0.5\n0.25\n";

  // The draws run out during the match: the older file stays, and nothing else is left.
  const SimResult failed = runWith({"--draws", draws, "--movie", target});
  EXPECT_EQ(failed.status, 3) << failed.err;
  EXPECT_EQ(bytesOf(target), "an older movie");
  EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"few.draws", "m.gif"}));

  const SimResult done = runWith({"--seed", "3", "--ticks", "2", "--movie", target});
  EXPECT_EQ(done.status, 0) << done.err;
  EXPECT_EQ(bytesOf(target).substr(0, 6), "GIF89a");
  EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"few.draws", "m.gif"}));
}

TEST(SimMovie, SaysWhenTheFileCouldNotBeWrittenWithStatusFour) {
  const std::string target = writeFile("too_large.gif", "");
  std::filesystem::remove(target);
  // Files of this process may hold no more than a few kilobytes: the movie's writes fail.
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  rlimit small = before;
  small.rlim_cur = 4096;
  signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  const SimResult result = runWith({"--seed", "7", "--ticks", "20", "--movie", target});
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, SIG_DFL);

  EXPECT_EQ(result.status, 4);
  EXPECT_NE(result.err.find(target + ": cannot be written: file too large"), std::string::npos)
      << result.err;
  EXPECT_FALSE(std::filesystem::exists(target));
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(target).parent_path())) {
    EXPECT_EQ(entry.path().filename().string().find(".too_large.gif."), std::string::npos)
        << entry.path();
  }
}

// The movie goes to the file as it is made: a file that takes no more stops the run there and
// then, not after the match has been played to its end in memory.
TEST(SimMovie, StopsAtTheFrameTheFileTakesNoMore) {
  const std::string draws = longMatchDraws();
  const std::string target = writeFile("full_up.gif", "");
  std::filesystem::remove(target);
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  rlimit small = before;
  small.rlim_cur = 4096;
  signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  const SimResult result =
      runWith({"--draws", draws, "--ticks", "5000", "--trace", "--movie", target});
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, SIG_DFL);

  EXPECT_EQ(result.status, 4);
  EXPECT_NE(result.err.find(target + ": cannot be written: file too large"), std::string::npos)
      << result.err;
  const size_t traced = linesOf(result.out).size();
  EXPECT_GT(traced, 0u);
  EXPECT_LT(traced, 5000u);
  EXPECT_FALSE(std::filesystem::exists(target));
}

}  // namespace
}  // namespace vantle::sim::test
