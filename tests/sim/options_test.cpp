#include <gtest/gtest.h>

#include "sim_run.h"

namespace vantle::sim::test {
namespace {

struct BadCase {
  std::vector<std::string> args;
  std::string says;
};

TEST(SimOptions, RefusesBadArgumentsAndInputsBeforePrintingAnything) {
  const std::string draws = writeFile("fine.draws", "0.5\n0\n");
  const std::string keys = writeFile("fine.keys", "1 up\n");
  const std::string tooBig = writeFile("too_big.draws", "0.25\n0.999999999\n");
  const std::string negative = writeFile("negative.draws", "-0.5\n");
  const std::string word = writeFile("word.draws", "0.1\n\nhalf\n");
  const std::string exponent = writeFile("exponent.draws", "1e-3\n");
  const std::string badKey = writeFile("bad_key.keys", "# plan\n1 up\n2 jump\n");
  const std::string tickZero = writeFile("tick_zero.keys", "0 up\n");
  const std::string noKey = writeFile("no_key.keys", "\n3\n");
  const std::string signedCode = writeFile("signed_code.keys", "3 -38\n");
  const std::string missing = "/nonexistent/vantle.draws";

  const std::vector<BadCase> cases{
      {{"--seed", "1", "--frobnicate"}, "unknown option '--frobnicate'"},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "12x"}, "--seed needs a whole number, not '12x'"},
      {{"--seed", "-1"}, "--seed needs a whole number"},
      {{"--seed", "1", "--ticks", "many"}, "--ticks needs a whole number"},
      {{"--seed", "1", "--seed", "2"}, "--seed given twice"},
      {{"--seed", "1", "--draws", draws}, "--seed and --draws conflict"},
      {{"--seed", "1", "--keys", keys, "--autopilot"}, "--keys and --autopilot conflict"},
      {{"--ticks", "5"}, "one of --seed and --draws is needed"},
      {{"--matches", "3"}, "--matches needs --seed"},
      {{"--matches", "3", "--draws", draws}, "--matches needs --seed"},
      {{"--seed", "1", "--matches", "3", "--trace"}, "--matches and --trace conflict"},
      {{"--seed", "1", "--matches", "3", "--keys", keys}, "--matches and --keys conflict"},
      {{"--seed", "1", "--matches", "3", "--idle", "--autopilot"}, "--idle and --autopilot"},
      {{"--seed", "1", "--matches", "0"}, "--matches needs at least 1"},
      {{"--seed", "1", "--idle"}, "--idle needs --matches"},
      {{"--seed", "1", "--jobs", "2"}, "--jobs needs --matches"},
      {{"--seed", "1", "--matches", "3", "--jobs", "0"}, "--jobs needs at least 1"},
      {{"--draws", missing}, missing + ": cannot be read"},
      {{"--seed", "1", "--keys", missing}, missing + ": cannot be read"},
      {{"--draws", tooBig, "--trace"}, tooBig + ":2: not a decimal number in [0, 1)"},
      {{"--draws", negative}, negative + ":1:"},
      {{"--draws", word}, word + ":2:"},
      {{"--draws", exponent}, exponent + ":1:"},
      {{"--draws", draws, "--keys", badKey, "--trace"}, badKey + ":3: not 'TICK KEY'"},
      {{"--draws", draws, "--keys", tickZero}, tickZero + ":1:"},
      {{"--draws", draws, "--keys", noKey}, noKey + ":2:"},
      {{"--draws", draws, "--keys", signedCode}, signedCode + ":1:"},
  };
  for (const BadCase& bad : cases) {
    const SimResult result = runWith(bad.args);
    SCOPED_TRACE(bad.says);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find(bad.says), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
}

TEST(SimOptions, HelpPrintsUsage) {
  const SimResult result = runWith({"--seed", "1", "--help"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out.rfind("usage: vantle-sim", 0), 0u);
  EXPECT_EQ(result.err, "");
}

}  // namespace
}  // namespace vantle::sim::test
