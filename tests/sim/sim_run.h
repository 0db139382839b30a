#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantle::sim::test {

struct SimResult {
  int status;
  std::string out, err;
};

// runSim on the arguments after the program name, its output caught.
SimResult runWith(const std::vector<std::string>& args);

// A file of this test program's own in the temporary directory, holding the text.
std::string writeFile(std::string_view name, std::string_view text);

// A new empty folder of this test program's own in the temporary directory.
std::string makeFolder(std::string_view name);

// The lines of an output, without their line ends.
std::vector<std::string> linesOf(const std::string& text);

// A series report's line that starts with the label, after the label.
std::string reportLine(const std::string& report, const std::string& label);

}  // namespace vantle::sim::test
