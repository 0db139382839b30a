#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "gif_lzw.h"

namespace vantle::sim {

// How many bits index a colour table of this many colours (1 to 256): a table holds a power of
// two of colours, the ones past the picture's black.
int colourTableBits(size_t colours);

// A GIF89a file written block by block as it is made: the screen with the one colour table
// every image reads, then each image behind its graphics control block, its codes from GifLzw in
// the fewest bits that hold its indices.
class GifStream {
 public:
  using Colour = std::array<uint8_t, 3>;
  // Takes the file's bytes in order; it throws when they cannot be written.
  using Output = std::function<void(std::span<const uint8_t> bytes)>;
  struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
  };
  // What a player does with an image once its time is up: nothing said, or leave it in place
  // for the next.
  enum class Disposal : uint8_t { unspecified = 0, keep = 1 };
  // A control block holds a delay of up to this many hundredths of a second.
  static constexpr int kLongestDelay = 0xFFFF;
  struct Image {
    Rect rect;
    std::span<const uint8_t> indices;  // row after row
    int delay = 0;                     // hundredths of a second, up to kLongestDelay
    std::optional<uint8_t> transparent;
    Disposal disposal = Disposal::unspecified;
  };

  // Up to 256 colours.
  GifStream(Output output, int width, int height, std::span<const Colour> colours);
  // Netscape's application block, which every player reads as the number of times to play:
  // 0, for ever.
  void loopForever();
  void image(const Image& image);
  // The trailer that ends the file.
  void finish();

 private:
  void put(uint8_t byte) { bytes_.push_back(byte); }
  void put16(int value);
  void send();

  Output output_;
  GifLzw lzw_;
  std::vector<uint8_t> bytes_;  // the blocks not yet sent
};

}  // namespace vantle::sim
