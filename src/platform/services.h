#pragma once

#include <string>

#include "platform/picture.h"

namespace vantle {

// What the match asks of the window system. The game answers with Qt; tests and the simulator
// answer in a few lines.
class Services {
 public:
  virtual ~Services() = default;
  // Loads a picture file of the game's picture folder; throws PictureLoadError when it cannot.
  virtual Picture loadPicture(const std::string& fileName) = 0;
  // A modal message with one OK button; returns when it is closed.
  virtual void showMessage(const std::string& text) = 0;
  // Opens the results window, which reads the scores and closes the field.
  virtual void openResults() = 0;
};

}  // namespace vantle
