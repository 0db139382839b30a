#pragma once

#include <string>

#include "field/pictures.h"
#include "platform/services.h"

namespace vantle::sim {

// The window system's answers without windows: pictures are entries with a fresh id and the
// size of their file's art, the message box is closed at once, the results are only noted.
class SimServices : public Services {
 public:
  Picture loadPicture(const std::string& fileName) override;
  void showMessage(const std::string& text) override { message_ = text; }
  void openResults() override { resultsOpened_ = true; }

  const std::string& message() const { return message_; }
  bool resultsOpened() const { return resultsOpened_; }

 private:
  // Loaded pictures number on from the layout's own.
  int nextId_ = int(kLayoutArt.size());
  std::string message_;
  bool resultsOpened_ = false;
};

}  // namespace vantle::sim
