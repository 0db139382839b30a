/*
 * Runs the simulator inside the test process with its output caught in strings, and gives tests
 * the files to feed it and the helpers to pick its reports apart. Files and folders go under one
 * folder per process, made at the first request and removed at a normal exit.
 */
#include "sim_run.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "run_sim.h"

namespace vantle::sim::test {

SimResult runWith(const std::vector<std::string>& args) {
  std::vector<const char*> argv{"vantle-sim"};
  for (const std::string& arg : args) {
    argv.push_back(arg.c_str());
  }
  std::ostringstream out, err;
  const int status = runSim(int(argv.size()), argv.data(), out, err, false);
  return {status, out.str(), err.str()};
}

namespace {

// The test program's own folder, removed when the program ends.
struct TestFolder {
  TestFolder() { std::filesystem::create_directories(path); }
  ~TestFolder() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("vantle-sim-tests-" + std::to_string(getpid()));
};

const std::filesystem::path& testFolder() {
  static const TestFolder folder;
  return folder.path;
}

}  // namespace

std::string writeFile(std::string_view name, std::string_view text) {
  const std::string path = testFolder() / name;
  // The unnamed stream closes at the end of this statement, so the text is written out before the
  // caller gets the path. A file already there under that name is overwritten.
  std::ofstream(path) << text;
  return path;
}

std::string makeFolder(std::string_view name) {
  const std::filesystem::path path = testFolder() / name;
  std::filesystem::remove_all(path);
  std::filesystem::create_directory(path);
  return path;
}

std::string reportLine(const std::string& report, const std::string& label) {
  for (const std::string& line : linesOf(report)) {
    if (line.rfind(label, 0) == 0) {
      return line.substr(label.size());
    }
  }
  // A missing line comes back as text, so a failed comparison shows which label was sought.
  return "no line " + label;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

}  // namespace vantle::sim::test
