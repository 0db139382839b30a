// A simulator built without Qt, which draws the heatmap, says so rather than drawing none.
#include <gtest/gtest.h>

#include <filesystem>

#include "sim_run.h"

namespace vantle::sim::test {
namespace {

TEST(SimWithoutQt, RefusesTheHeatmapSayingItIsNotBuiltInAndWritesNothing) {
  const std::string file = writeFile("heat.png", "");
  std::filesystem::remove(file);
  const SimResult result = runWith({"--seed", "1", "--matches", "1", "--heatmap", file});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("--heatmap is not built in"), std::string::npos) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace vantle::sim::test
