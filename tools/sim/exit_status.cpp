#include "exit_status.h"

#include <iterator>

namespace vantle::sim {

namespace {

// Every output a failed write ends the run for, as the help names it.
constexpr const char* kOutputs[] = {"standard output", "the heatmap", "the movie"};

std::string outputsListed() {
  std::string list;
  for (size_t i = 0; i < std::size(kOutputs); ++i) {
    list += (i == 0 ? "" : i + 1 == std::size(kOutputs) ? " or " : ", ") + std::string(kOutputs[i]);
  }
  return list;
}

}  // namespace

std::string exitStatusHelp() {
  const std::pair<ExitStatus, std::string> meanings[] = {
      {kDone, "done"},
      {kSystemRefused, "the system refused memory or a thread"},
      {kBadInput, "bad arguments or input"},
      {kDrawsRanOut, "the draws ran out"},
      {kCannotWrite, "an output could not be written: " + outputsListed()},
  };
  std::string text;
  for (const auto& [status, meaning] : meanings) {
    text += (text.empty() ? "  " : "\n  ") + std::to_string(int(status)) + "  " + meaning;
  }
  return text;
}

}  // namespace vantle::sim
