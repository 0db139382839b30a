// The heatmap of a series, which a build with Qt draws.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "../markings_alone.h"
#include "app/field_view/field_markings.h"
#include "heatmap.h"
#include "sim_process.h"
#include "sim_run.h"
#include "test_gif.h"

namespace vantle::sim::test {
namespace {

struct RefusedCase {
  std::vector<std::string> args;
  int status;
  std::string says;
};

TEST(SimHeatmap, RefusesArgumentsItCannotUseBeforePrintingAnything) {
  const std::string folder = makeFolder("a_folder.png");
  const std::vector<RefusedCase> cases{
      {{"--seed", "1", "--heatmap", "x.png"}, 2, "--heatmap needs --matches"},
      {{"--seed", "1", "--matches", "1", "--heatmap", ""}, 2, "--heatmap: no file name given"},
      // An output that cannot be written, found before the series plays.
      {{"--seed", "1", "--matches", "1", "--heatmap", "/nonexistent/map.png"},
       4,
       "/nonexistent/map.png: cannot be written: no such file or directory"},
      {{"--seed", "1", "--matches", "1", "--heatmap", folder},
       4,
       folder + ": cannot be written: is a directory"},
  };
  for (const RefusedCase& c : cases) {
    const SimResult result = runWith(c.args);
    SCOPED_TRACE(c.says);
    EXPECT_EQ(result.status, c.status);
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
}

// A folder holding an old picture, and what is in it after a series.
class OldPicture : public testing::Test {
 protected:
  static constexpr std::string_view kOld = "an old picture";

  std::vector<std::string> folderFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
  std::string pictureBytes() const {
    std::ifstream in(picture_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  const std::string folder_ = makeFolder("old_picture");
  const std::string picture_ = writeFile("old_picture/heat.png", kOld);
};

TEST_F(OldPicture, StaysAsItWasWhenTheSeriesIsCutShort) {
  // A second of CPU time ends the series long before its matches are played, with no core.
  const auto cutShort = [] {
    const rlimit cpu{1, 1}, core{0, 0};
    setrlimit(RLIMIT_CPU, &cpu);
    setrlimit(RLIMIT_CORE, &core);
  };
  const ProcessResult result = runProgram(
      {"--seed", "1", "--matches", "100000000", "--jobs", "2", "--heatmap", picture_}, cutShort);
  EXPECT_NE(result.signal, 0) << result.err;
  EXPECT_EQ(pictureBytes(), kOld);
  EXPECT_EQ(folderFiles(), std::vector<std::string>{"heat.png"});
}

TEST_F(OldPicture, StaysAsItWasWhenThePictureCannotBeWrittenWhichSaysWhyWithStatus4) {
  // The heatmap is larger than the 64 KiB a file may take here.
  const auto smallFiles = [] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit size{64 << 10, 64 << 10};
    setrlimit(RLIMIT_FSIZE, &size);
  };
  const ProcessResult result =
      runProgram({"--seed", "1", "--matches", "2", "--heatmap", picture_}, smallFiles);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, 4);
  EXPECT_EQ(reportLine(result.out, "matches:"), " 2");
  EXPECT_TRUE(
      result.err.ends_with("vantle-sim: " + picture_ + ": cannot be written: file too large\n"))
      << result.err;
  EXPECT_EQ(result.err.find("libpng"), std::string::npos) << result.err;
  EXPECT_EQ(pictureBytes(), kOld);
  EXPECT_EQ(folderFiles(), std::vector<std::string>{"heat.png"});
}

TEST_F(OldPicture, IsReplacedThroughALinkToIt) {
  const std::string link = folder_ + "/link.png";
  std::filesystem::create_symlink("heat.png", link);
  ASSERT_EQ(runWith({"--seed", "1", "--matches", "1", "--heatmap", link}).status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(pictureBytes().substr(0, 4), "\x89PNG");
}

TEST(SimHeatmap, IsWrittenIntoAPipeInPlace) {
  const std::string fifo = makeFolder("piped") + "/heat.png";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opened before any writer comes, and kept open, so that no writer ever waits for a reader;
  // drained until the series is over.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  std::string received;
  std::atomic<bool> over = false;
  std::thread drain([&] {
    char chunk[4096];
    for (;;) {
      const ssize_t got = read(reader, chunk, sizeof chunk);
      if (got > 0) {
        received.append(chunk, size_t(got));
      } else if (over) {
        break;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    }
  });
  const SimResult result = runWith({"--seed", "1", "--matches", "1", "--heatmap", fifo});
  over = true;
  drain.join();
  close(reader);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_EQ(received.substr(0, 4), "\x89PNG");
}

TEST(SimHeatmap, IsTheFieldAtAPixelFor15Twips) {
  const std::string file = writeFile("heat.png", "");
  ASSERT_EQ(runWith({"--seed", "3", "--matches", "5", "--heatmap", file}).status, 0);
  const QImage picture(QString::fromStdString(file));
  // The window reaches 15495 twips right and 11325 down.
  EXPECT_EQ(picture.width(), 1033);
  EXPECT_EQ(picture.height(), 755);
  // Past the hoops, on the goal line, nothing goes: the field's own colour.
  EXPECT_EQ(picture.pixelColor(1020, 745), QColor(64, 64, 0));
  // The pombel waits on the centre spot after each goal and save, so red rules there.
  const QColor spot = picture.pixelColor((7560 + 270) / 15, (5040 + 270) / 15);
  EXPECT_GT(spot.red(), 2 * spot.green()) << spot.name().toStdString();
  EXPECT_GT(spot.red(), 2 * spot.blue()) << spot.name().toStdString();
}

TEST(SimSeries, GivesTheSameReportAndHeatmapOnAnyNumberOfThreads) {
  const auto withoutSpeed = [](const std::string& report) {
    return report.substr(0, report.rfind("speed:"));
  };
  const auto bytesOf = [](const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string oneFile = writeFile("one.png", ""), fourFile = writeFile("four.png", "");
  const SimResult one =
      runWith({"--seed", "21", "--matches", "300", "--jobs", "1", "--heatmap", oneFile});
  const SimResult four =
      runWith({"--seed", "21", "--matches", "300", "--jobs", "4", "--heatmap", fourFile});
  ASSERT_EQ(one.status, 0) << one.err;
  ASSERT_EQ(four.status, 0) << four.err;
  EXPECT_EQ(withoutSpeed(four.out), withoutSpeed(one.out));
  EXPECT_EQ(reportLine(four.out, "matches:"), " 300");
  EXPECT_EQ(bytesOf(fourFile), bytesOf(oneFile));
  EXPECT_FALSE(bytesOf(oneFile).empty());
}

// With nothing counted the heatmap is the field alone, painted as the game window paints it.
TEST(SimHeatmap, IsDrawnOverTheWindowsField) {
  testApplication();
  const QImage picture = QImage::fromData(QByteArray::fromStdString(Heatmap().png()), "PNG")
                             .convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(picture.isNull());

  // "Your Team:" is written in white from 120, 10200 twips; the field has no blue.
  int written = 0;
  for (int y = 680; y < 697; ++y) {
    for (int x = 8; x < 73; ++x) {
      written += picture.pixelColor(x, y).blue() > 128 ? 1 : 0;
    }
  }
  EXPECT_GT(written, 30);

  QImage painted(picture.size(), QImage::Format_RGB32);
  painted.fill(QColor(64, 64, 0));
  QPainter painter(&painted);
  paintMarkingsAlone(painter, QGuiApplication::palette(), QGuiApplication::font());
  painter.end();
  int differing = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      differing += picture.pixel(x, y) != painted.pixel(x, y) ? 1 : 0;
    }
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace vantle::sim::test
