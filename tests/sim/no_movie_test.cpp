// A simulator built without Qt, whose widgets draw the movie, says so rather than drawing none.
#include <gtest/gtest.h>

#include <filesystem>

#include "sim_run.h"

namespace vantle::sim::test {
namespace {

TEST(SimWithoutQt, RefusesTheMovieSayingItIsNotBuiltInAndWritesNothing) {
  const std::string file = writeFile("movie.gif", "");
  std::filesystem::remove(file);
  const SimResult result = runWith({"--seed", "1", "--ticks", "3", "--movie", file});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("--movie is not built in"), std::string::npos) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace vantle::sim::test
