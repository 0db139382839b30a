// The heatmap of a series, which a build with Qt draws.
#include <gtest/gtest.h>

#include <QImage>

#include "sim_run.h"

namespace vantle::sim::test {
namespace {

TEST(SimHeatmap, RefusesArgumentsItCannotUseBeforePrintingAnything) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"--seed", "1", "--heatmap", "x.png"}, "--heatmap needs --matches"},
      {{"--seed", "1", "--matches", "1", "--heatmap", "/nonexistent/map.png"},
       "/nonexistent/map.png: cannot be written"},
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

}  // namespace
}  // namespace vantle::sim::test
