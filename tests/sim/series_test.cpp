#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/field_markings.h"
#include "heatmap.h"
#include "sim_run.h"

namespace vantle::sim::test {
namespace {

// The report's line that starts with the label, after the label.
std::string reportLine(const std::string& report, const std::string& label) {
  for (const std::string& line : linesOf(report)) {
    if (line.rfind(label, 0) == 0) {
      return line.substr(label.size());
    }
  }
  return "no line " + label;
}

struct SeriesCase {
  std::string mode;                 // the series' flag
  std::vector<std::string> single;  // what each single run is given instead
};

TEST(SimSeries, ReportsTheMatchesOfItsSeedsPlayedOneByOne) {
  const std::vector<SeriesCase> cases{{"--autopilot", {"--autopilot"}}, {"--idle", {}}};
  for (const SeriesCase& c : cases) {
    SCOPED_TRACE(c.mode);
    int wins = 0, losses = 0, ties = 0;
    std::vector<long> ticks;
    for (const std::string seed : {"11", "12", "13", "14"}) {
      std::vector<std::string> args{"--seed", seed};
      args.insert(args.end(), c.single.begin(), c.single.end());
      const std::string summary = runWith(args).out;
      ticks.push_back(std::stol(summary.substr(5)));
      wins += summary.ends_with("; YOU WIN!!!\n");
      losses += summary.ends_with("; you lose\n");
      ties += summary.ends_with("; tie game\n");
    }
    std::sort(ticks.begin(), ticks.end());
    const SimResult series = runWith({"--seed", "11", "--matches", "4", c.mode});
    ASSERT_EQ(series.status, 0) << series.err;

    std::ostringstream results, lengths;
    results << " " << wins << " wins, " << losses << " losses, " << ties << " ties, 0 unfinished";
    lengths << std::fixed;
    lengths.precision(1);
    lengths << " mean " << double(ticks[0] + ticks[1] + ticks[2] + ticks[3]) / 4 << ", median "
            << double(ticks[1] + ticks[2]) / 2 << ", max " << ticks[3];
    EXPECT_EQ(reportLine(series.out, "user's team:"), results.str());
    EXPECT_EQ(reportLine(series.out, "ticks per match:"), lengths.str());
  }
}

TEST(SimSeries, CountsAMatchCutByTheTickLimitAsUnfinished) {
  const SimResult series = runWith({"--seed", "11", "--matches", "2", "--ticks", "3"});
  EXPECT_EQ(reportLine(series.out, "user's team:"), " 0 wins, 0 losses, 0 ties, 2 unfinished");
  EXPECT_EQ(reportLine(series.out, "ticks per match:"), " mean 3.0, median 3.0, max 3");
}

TEST(SimSeries, HeatmapIsTheFieldAtAPixelFor15Twips) {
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
  int argc = 3;
  char program[] = "sim_tests", platform[] = "-platform", offscreen[] = "offscreen";
  char* argv[] = {program, platform, offscreen, nullptr};
  const QGuiApplication app(argc, argv);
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
