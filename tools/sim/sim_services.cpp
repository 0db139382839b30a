/*
 * Answers the core's window calls by recording them: picture requests go to one list, messages and
 * the results call to another, which the two queries search.
 */
#include "sim_services.h"

#include <algorithm>
#include <string_view>

namespace vantle::sim {

namespace {
constexpr std::string_view kMessage = "message:";
constexpr std::string_view kResults = "results";
}  // namespace

Picture SimServices::loadPicture(const std::string& fileName) {
  // Noted before the lookup, so a name that then throws is listed too.
  loads.push_back(fileName);
  // A picture file beside the game, at the size art/pictures.txt gives it.
  for (const PictureFile& file : pictures::beside) {
    if (fileName == std::string_view(file.name)) {
      return {nextId_++, file.widthPx, file.heightPx};
    }
  }
  throw PictureLoadError(fileName + ": no such picture");
}

void SimServices::showMessage(const std::string& text) {
  calls.push_back(std::string(kMessage) + text);
}

void SimServices::openResults() {
  calls.emplace_back(kResults);
}

std::string SimServices::message() const {
  // Searched from the back, so the latest message wins; "message:Hi" gives "Hi".
  const auto last = std::find_if(calls.rbegin(), calls.rend(), [](const std::string& call) {
    return call.starts_with(kMessage);
  });
  return last == calls.rend() ? std::string() : last->substr(kMessage.size());
}

bool SimServices::resultsOpened() const {
  return std::find(calls.begin(), calls.end(), kResults) != calls.end();
}

}  // namespace vantle::sim
