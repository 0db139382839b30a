#pragma once

#include <string>
#include <vector>

#include "field/pictures.h"
#include "platform/services.h"

namespace vantle::sim {

// The window system's answers without windows: pictures are entries with a fresh id and the
// size of their file's art, the message box is closed at once, the results are only noted. The
// tests answer the core with it too, and read what it recorded.
class SimServices : public Services {
 public:
  Picture loadPicture(const std::string& fileName) override;
  void showMessage(const std::string& text) override;
  void openResults() override;

  // The text of the last message shown; empty when none was.
  std::string message() const;
  bool resultsOpened() const;

  // Every picture file asked for, then every other call ("message:TEXT", "results"), in order.
  std::vector<std::string> loads;
  std::vector<std::string> calls;

 private:
  // Loaded pictures number on from the layout's own.
  int nextId_ = int(kLayoutArt.size());
};

}  // namespace vantle::sim
