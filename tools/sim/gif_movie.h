#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "gif_lzw.h"

struct GifFileType;

namespace vantle::sim {

// What giflib said when a step failed, or that the output took no more.
class GifFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An animated GIF written frame by frame through giflib as it goes, played over and over: one
// colour table for the whole movie, each frame a rectangle of it left in place for the next.
class GifMovie {
 public:
  using Colour = std::array<uint8_t, 3>;
  // Takes the bytes of the file in order; false when they could not be written.
  using Output = std::function<bool(const uint8_t* bytes, size_t size)>;
  struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
  };

  // Up to 256 colours. Throws GifFailed.
  GifMovie(Output output, int width, int height, std::span<const Colour> colours);
  ~GifMovie();
  GifMovie(const GifMovie&) = delete;
  GifMovie& operator=(const GifMovie&) = delete;

  // A frame: the colour indices of the rectangle row after row, shown for delay hundredths of a
  // second; where they are the transparent index, the frame before shows through. Its codes
  // are as narrow as its highest index allows. Throws GifFailed.
  void frame(const Rect& rect, std::span<const uint8_t> indices, int delay,
             std::optional<uint8_t> transparent);
  // Ends the file. Throws GifFailed.
  void finish();

 private:
  void check(int result, const char* step);

  Output output_;
  GifFileType* gif_ = nullptr;
  GifLzw lzw_;
  std::vector<uint8_t> data_;
};

}  // namespace vantle::sim
