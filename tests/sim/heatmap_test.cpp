// The heatmap of a series, which a build with Qt draws.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <fstream>
#include <iterator>

#include "app/field_markings.h"
#include "heatmap.h"
#include "sim_run.h"
#include "test_gif.h"

namespace vantle::sim::test {
namespace {

TEST(SimHeatmap, RefusesArgumentsItCannotUseBeforePrintingAnything) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"--seed", "1", "--heatmap", "x.png"}, "--heatmap needs --matches"},
      {{"--seed", "1", "--matches", "1", "--heatmap", "/nonexistent/map.png"},
       "/nonexistent/map.png: cannot be written: no such file or directory"},
  };
  for (const auto& [args, says] : cases) {
    const SimResult result = runWith(args);
    SCOPED_TRACE(says);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find(says), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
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
  const std::string file = writeFile("field.png", "");
  ASSERT_TRUE(Heatmap().save(file));
  const QImage picture = QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);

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
  paintMarkings(painter, QGuiApplication::palette(), QGuiApplication::font());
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
