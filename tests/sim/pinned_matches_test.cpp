#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "sim_run.h"

namespace vantle::sim::test {
namespace {

// Where the pinned matches are kept, in the source tree.
constexpr const char* kPinnedFile = VANTLE_PINNED_MATCHES;
// Setting this re-records every pinned match from the build under test, for a meant change.
constexpr const char* kRepin = "VANTLE_REPIN";
// The keys file the pinned matches' "KEYS" names.
constexpr std::string_view kKeys = "3 up\n5 left\n9 left\n20 down\n40 right\n41 right\n60 up\n";
constexpr std::string_view kSeparator = " | ";

// 64-bit FNV-1a: any changed byte of a trace changes it.
std::string digestOf(std::string_view bytes) {
  uint64_t hash = 0xcbf29ce484222325;
  for (const char byte : bytes) {
    hash = (hash ^ uint8_t(byte)) * 0x100000001b3;
  }
  std::ostringstream text;
  text << std::hex << std::setw(16) << std::setfill('0') << hash;
  return text.str();
}

// A whole match as the simulator plays it with --trace: its arguments, the number of its last
// tick, the digest of the whole trace and the line that ends it.
struct Pinned {
  std::string args, lastTick, digest, end;

  std::string line() const {
    return args + std::string(kSeparator) + lastTick + std::string(kSeparator) + digest +
           std::string(kSeparator) + end;
  }
};

Pinned play(const std::string& args) {
  std::vector<std::string> argv;
  std::istringstream words(args);
  for (std::string word; words >> word;) {
    argv.push_back(word == "KEYS" ? writeFile("pinned.keys", kKeys) : word);
  }
  argv.emplace_back("--trace");
  const SimResult result = runWith(argv);
  EXPECT_EQ(result.status, 0) << args << ": " << result.err;
  const std::vector<std::string> lines = linesOf(result.out);
  Pinned played{args, "no tick", digestOf(result.out), "no end"};
  if (lines.size() >= 2 && lines.back().starts_with(R"({"end":)")) {
    played.end = lines.back();
    const std::string& last = lines[lines.size() - 2];
    const size_t from = last.find(':') + 1;
    played.lastTick = last.substr(from, last.find(',') - from);
  }
  return played;
}

// The file's comment lines, and one record a line: ARGS | LAST TICK | DIGEST | END LINE.
struct PinnedFile {
  std::vector<std::string> comments;
  std::vector<Pinned> matches;
};

PinnedFile readPinned() {
  PinnedFile file;
  std::ifstream in(kPinnedFile);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line.starts_with('#')) {
      file.comments.push_back(line);
      continue;
    }
    std::vector<std::string> fields;
    size_t at = 0;
    for (int field = 0; field < 3; ++field) {
      const size_t end = line.find(kSeparator, at);
      fields.push_back(line.substr(at, end - at));
      at = end == std::string::npos ? line.size() : end + kSeparator.size();
    }
    file.matches.push_back({fields[0], fields[1], fields[2], line.substr(at)});
  }
  return file;
}

TEST(PinnedMatches, PlayAsRecorded) {
  PinnedFile file = readPinned();
  ASSERT_FALSE(file.matches.empty()) << "no pinned match in " << kPinnedFile;
  if (std::getenv(kRepin) != nullptr) {
    std::ofstream out(kPinnedFile);
    for (const std::string& comment : file.comments) {
      out << comment << '\n';
    }
    for (const Pinned& pinned : file.matches) {
      out << play(pinned.args).line() << '\n';
    }
    std::cout << "re-recorded " << file.matches.size() << " matches in " << kPinnedFile << '\n';
    return;
  }
  for (const Pinned& pinned : file.matches) {
    const Pinned played = play(pinned.args);
    EXPECT_EQ(played.line(), pinned.line())
        << "The match " << pinned.args << " no longer plays as pinned in " << kPinnedFile
        << ". If the change of the rules is meant, re-record with\n  " << kRepin
        << "=1 sim_tests --gtest_filter='PinnedMatches.*'\nand say in the commit why it moved.";
  }
}

}  // namespace
}  // namespace vantle::sim::test
