/*
 * Builds the help's list of exit statuses from a table pairing each with its meaning.
 */
#include "exit_status.h"

namespace vantle::sim {

std::string exitStatusHelp() {
  constexpr std::pair<ExitStatus, const char*> kMeanings[] = {
      {kDone, "done"},
      {kSystemRefused, "the system refused memory or a thread"},
      {kBadInput, "bad arguments or input"},
      {kDrawsRanOut, "the draws ran out"},
      {kCannotWrite, "an output could not be written: standard output or the heatmap"},
  };
  std::string text;
  for (const auto& [status, meaning] : kMeanings) {
    // Text is empty only on the first pass, so each later line brings its own break in front.
    text += (text.empty() ? "  " : "\n  ") + std::to_string(int(status)) + "  " + meaning;
  }
  return text;
}

}  // namespace vantle::sim
