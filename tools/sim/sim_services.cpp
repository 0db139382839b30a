#include "sim_services.h"

#include <algorithm>
#include <string_view>

namespace vantle::sim {

namespace {
constexpr std::string_view kMessage = "message:";
constexpr std::string_view kResults = "results";
}  // namespace

Picture SimServices::loadPicture(const std::string& fileName) {
  loads.push_back(fileName);
  // The figures' art: standing 30 x 106 pixels when facing up or down, lying when sideways.
  if (fileName.ends_with("up.gif") || fileName.ends_with("down.gif")) {
    return {nextId_++, 30, 106};
  }
  if (fileName.ends_with("left.gif") || fileName.ends_with("right.gif")) {
    return {nextId_++, 106, 30};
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
  const auto last = std::find_if(calls.rbegin(), calls.rend(), [](const std::string& call) {
    return call.starts_with(kMessage);
  });
  return last == calls.rend() ? std::string() : last->substr(kMessage.size());
}

bool SimServices::resultsOpened() const {
  return std::find(calls.begin(), calls.end(), kResults) != calls.end();
}

}  // namespace vantle::sim
