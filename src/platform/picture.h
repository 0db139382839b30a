#pragma once

#include <stdexcept>

namespace vantle {

// A picture as the match sees it: which image it is, and its size in pixels.
struct Picture {
  int id = 0;  // 0 is no picture
  int widthPx = 0;
  int heightPx = 0;

  bool operator==(const Picture&) const = default;
};

// A picture file that is missing or not a usable picture; the text names the file and the cause.
class PictureLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vantle
