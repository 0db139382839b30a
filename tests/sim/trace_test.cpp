#include <gtest/gtest.h>

#include "sim_run.h"

namespace vantle::sim::test {
namespace {

// Draws in the order the ticks take them: at tick 1 the glisp (right), the opponents' seeker
// (left), the beaters (up, down) and the krobbers (up-left, right); at tick 10 the opponents'
// chaser's hoop (the first); new runs at ticks 16, 31 and 46 for the glisp, the seeker and the
// krobbers, at ticks 26 and 51 for the beaters, each the same direction again.
constexpr std::string_view kDraws =
    "0.45\n0.6\n0\n0.3\n0.6\n0.45\n"
    "0.1\n"
    "0.45\n0.6\n0.6\n0.45\n"
    "0\n0.3\n"
    "0.45\n0.6\n0.6\n0.45\n"
    "0.45\n0.6\n0.6\n0.45\n"
    "0\n0.3\n";

// The user's seeker steps left into its box, ignores a key that steers nothing, then climbs 14
// steps so that the glisp comes into its sight at tick 30.
constexpr std::string_view kKeys =
    "# steps of 70\n"
    "1 left\n"
    "5 65\n"
    "\n"
    "20 up\n20 up\n20 up\n20 up\n20 up\n20 up\n20 up\n"
    "20 38\n20 38\n20 38\n20 38\n20 38\n20 38\n20 38\n";

class ScriptedRun : public testing::Test {
 protected:
  static std::vector<std::string> trace(std::string_view draws, const std::string& ticks) {
    const SimResult result = runWith({"--draws", writeFile("run.draws", draws), "--keys",
                                      writeFile("run.keys", kKeys), "--ticks", ticks, "--trace"});
    EXPECT_EQ(result.status, 0) << result.err;
    return linesOf(result.out);
  }
};

TEST_F(ScriptedRun, PickUpCarryThrowAndSaveAtTheirTicks) {
  const std::vector<std::string> lines = trace(kDraws, "58");
  ASSERT_EQ(lines.size(), 59u);
  EXPECT_EQ(lines[0],
            R"({"tick":0,"sprites":{"player":[14640,7440],"oppseeker":[3240,840],)"
            R"("keeper":[5280,9720],"oppkeeper":[6960,840],"chaser":[7680,6840],)"
            R"("oppchaser":[7680,3120],"beater":[4440,6600],"oppbeater":[4920,1920],)"
            R"("glisp":[7680,5280],"pombel":[7560,5040],"krobber":[7680,6840],)"
            R"("krobber2":[10080,3960]},"pictures":{"player":"up","oppseeker":"none",)"
            R"("keeper":"layout","oppkeeper":"layout","chaser":"layout","oppchaser":"layout",)"
            R"("beater":"layout","oppbeater":"layout"},"glispVisible":false,"timer2":false,)"
            R"("timer3":false,"team1":"0","team2":"0"})");
  // The user's chaser, standing on the krobber, is knocked back 400 after its first step.
  EXPECT_NE(lines[1].find(R"("chaser":[7680,7090])"), std::string::npos) << lines[1];
  // The opponents' chaser reaches the pombel, jumps 100 up, and its first carry step is 200
  // toward the line of the first hoop.
  EXPECT_EQ(lines[10], R"({"tick":10,"sprites":{"player":[13560,7440],"oppseeker":[1740,840],)"
                       R"("keeper":[6030,9720],"oppkeeper":[7485,840],"chaser":[7680,5740],)"
                       R"("oppchaser":[7480,4520],"beater":[4440,7600],"oppbeater":[4920,920],)"
                       R"("glisp":[9180,5280],"pombel":[7480,4520],"krobber":[6180,5340],)"
                       R"("krobber2":[11580,3960]},"pictures":{"player":"left","oppseeker":"left",)"
                       R"("keeper":"right","oppkeeper":"left","chaser":"up","oppchaser":"down",)"
                       R"("beater":"down","oppbeater":"up"},"glispVisible":false,"timer2":false,)"
                       R"("timer3":false,"team1":"0","team2":"0"})");
  // 23 side steps, then the turn toward the user's end.
  EXPECT_NE(lines[32].find(R"("oppchaser":[3080,4520])"), std::string::npos) << lines[32];
  EXPECT_NE(lines[33].find(R"("pombel":[3080,4720])"), std::string::npos) << lines[33];
  EXPECT_NE(lines[29].find(R"("glispVisible":false)"), std::string::npos) << lines[29];
  EXPECT_NE(lines[30].find(R"("glispVisible":true)"), std::string::npos) << lines[30];
  // Past its throw line the chaser throws: it goes back to 6000, the pombel stays and flies.
  EXPECT_EQ(lines[49], R"({"tick":49,"sprites":{"player":[13560,6460],"oppseeker":[0,840],)"
                       R"("keeper":[3855,9720],"oppkeeper":[4560,840],"chaser":[3630,6640],)"
                       R"("oppchaser":[3080,6000],"beater":[4440,8760],"oppbeater":[4920,0],)"
                       R"("glisp":[14880,5280],"pombel":[3080,7720],"krobber":[330,0],)"
                       R"("krobber2":[14880,3960]},"pictures":{"player":"up","oppseeker":"left",)"
                       R"("keeper":"left","oppkeeper":"left","chaser":"down","oppchaser":"down",)"
                       R"("beater":"down","oppbeater":"up"},"glispVisible":true,"timer2":false,)"
                       R"("timer3":true,"team1":"0","team2":"0"})");
  EXPECT_NE(lines[50].find(R"("oppchaser":[3080,6150],)"), std::string::npos) << lines[50];
  EXPECT_NE(lines[50].find(R"("pombel":[3080,7920],)"), std::string::npos) << lines[50];
  // The keeper, sliding 75 a tick, meets the pombel flying 200 a period before its tick.
  EXPECT_NE(lines[57].find(R"("keeper":[3255,9720],)"), std::string::npos) << lines[57];
  EXPECT_NE(lines[57].find(R"("pombel":[3080,9320],)"), std::string::npos) << lines[57];
  EXPECT_NE(lines[57].find(R"("timer2":false,"timer3":true,)"), std::string::npos) << lines[57];
  EXPECT_NE(lines[58].find(R"("keeper":[3180,9720],)"), std::string::npos) << lines[58];
  EXPECT_NE(lines[58].find(R"("pombel":[7560,5040],)"), std::string::npos) << lines[58];
  EXPECT_NE(lines[58].find(R"("timer2":false,"timer3":false,"team1":"0","team2":"0"})"),
            std::string::npos)
      << lines[58];
}

TEST_F(ScriptedRun, DrawsRunningOutStopsAtTheTickThatAskedWithStatus3) {
  const std::string draws = writeFile("short.draws", kDraws.substr(0, kDraws.find("0.1")));
  const SimResult result = runWith({"--draws", draws, "--trace"});
  EXPECT_EQ(result.status, 3);
  EXPECT_NE(result.err.find(draws + ": the draws ran out at tick 10"), std::string::npos)
      << result.err;
  const std::vector<std::string> lines = linesOf(result.out);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines.back().rfind(R"({"tick":9,)", 0), 0u);
}

TEST(SimEnd, CatchPrintsItsTickThenTheEnd) {
  // The glisp and the opponents' seeker step up at tick 1; by then the keys have put the user's
  // seeker 70 below and 70 right of the glisp, inside its catch window.
  std::string keys;
  for (int i = 0; i < 84; ++i) {
    keys += "1 left\n";
  }
  for (int i = 0; i < 32; ++i) {
    keys += "1 up\n";
  }
  const SimResult result = runWith({"--draws", writeFile("catch.draws", "0\n0\n"), "--keys",
                                    writeFile("catch.keys", keys), "--trace"});
  EXPECT_EQ(result.status, 0) << result.err;
  const std::vector<std::string> lines = linesOf(result.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[1].find(R"("player":[7750,5200],)"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find(R"("glisp":[7680,5130],)"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find(R"("glispVisible":true,)"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find(R"("team1":"150","team2":"0"})"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2],
            R"({"end":"You caught the glisp!","team1":"150","team2":"0","verdict":"YOU WIN!!!"})");
}

TEST(SimSeed, ReplaysTheSameMatch) {
  const std::vector<std::string> args{"--seed", "7", "--autopilot", "--trace"};
  const SimResult first = runWith(args);
  const SimResult again = runWith(args);
  ASSERT_EQ(first.status, 0);
  EXPECT_EQ(first.out, again.out);
  const std::vector<std::string> lines = linesOf(first.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().rfind(R"({"end":)", 0), 0u);
  EXPECT_NE(runWith({"--seed", "8", "--autopilot", "--trace"}).out, first.out);
}

}  // namespace
}  // namespace vantle::sim::test
