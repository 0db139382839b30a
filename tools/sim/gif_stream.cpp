#include "gif_stream.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace vantle::sim {

namespace {

constexpr uint8_t kExtension = 0x21, kImage = 0x2C, kTrailer = 0x3B;
constexpr uint8_t kGraphicsControl = 0xF9, kApplication = 0xFF;
constexpr uint8_t kColourTableFollows = 0x80;
// GIF's narrowest LZW codes: two bits of index, with the clear and end codes after them.
constexpr int kLeastCodeSize = 2;

// The fewest bits, and never under GIF's least, that hold every index up to the highest.
int codeSizeFor(std::span<const uint8_t> indices) {
  const uint8_t highest = indices.empty() ? 0 : std::ranges::max(indices);
  int bits = kLeastCodeSize;
  while ((1 << bits) <= highest) {
    ++bits;
  }
  return bits;
}

}  // namespace

int colourTableBits(size_t colours) {
  int bits = 1;
  while ((size_t(1) << bits) < colours) {
    ++bits;
  }
  return bits;
}

GifStream::GifStream(Output output, int width, int height, std::span<const Colour> colours)
    : output_(std::move(output)) {
  if (colours.empty() || colours.size() > 256) {
    throw std::invalid_argument("a GIF colour table holds 1 to 256 colours");
  }
  const int bits = colourTableBits(colours.size());
  for (const char c : std::string_view("GIF89a")) {
    put(uint8_t(c));
  }
  put16(width);
  put16(height);
  // The colours' resolution is given as the table's bits, the background as its first colour.
  put(uint8_t(kColourTableFollows | (bits - 1) << 4 | (bits - 1)));
  put(0);
  put(0);
  for (size_t i = 0; i < (size_t(1) << bits); ++i) {
    const Colour colour = i < colours.size() ? colours[i] : Colour{0, 0, 0};
    bytes_.insert(bytes_.end(), colour.begin(), colour.end());
  }
  send();
}

void GifStream::loopForever() {
  put(kExtension);
  put(kApplication);
  put(11);
  for (const char c : std::string_view("NETSCAPE2.0")) {
    put(uint8_t(c));
  }
  put(3);
  put(1);
  put16(0);
  put(0);
  send();
}

void GifStream::image(const Image& image) {
  const std::span<const uint8_t> pixels =
      image.indices.first(size_t(image.rect.width) * size_t(image.rect.height));
  put(kExtension);
  put(kGraphicsControl);
  put(4);
  put(uint8_t(uint8_t(image.disposal) << 2 | (image.transparent ? 1 : 0)));
  if (image.delay < 0 || image.delay > kLongestDelay) {
    throw std::out_of_range("a GIF image is shown for 0 to 65535 hundredths of a second");
  }
  put16(image.delay);
  put(image.transparent.value_or(0xFF));
  put(0);
  put(kImage);
  put16(image.rect.left);
  put16(image.rect.top);
  put16(image.rect.width);
  put16(image.rect.height);
  put(0);  // no colour table of its own, not interlaced
  // An image of the first colours only is given the fewest bits that hold its indices: LZW's
  // codes start one bit wider than that, so its first hundreds of codes are a bit or more
  // narrower.
  const int codeSize = codeSizeFor(pixels);
  put(uint8_t(codeSize));
  lzw_.encode(pixels, codeSize, bytes_);
  put(0);
  send();
}

void GifStream::finish() {
  put(kTrailer);
  send();
}

void GifStream::put16(int value) {
  put(uint8_t(value & 0xFF));
  put(uint8_t(value >> 8 & 0xFF));
}

void GifStream::send() {
  output_(bytes_);
  bytes_.clear();
}

}  // namespace vantle::sim
