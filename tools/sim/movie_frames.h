#pragma once

#include <QImage>
#include <QRgb>
#include <QSize>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "gif_stream.h"

namespace vantle::sim {

// The movie's one colour table: index 0 is transparent, then every colour of the field and its
// pictures, then the colours its look at the start shows most, as many as fit. Any other colour
// (a blend of text or of a shrunk picture) is shown as the nearest of them. What moves holds
// only the first few dozen indices, which need the narrowest codes.
class MoviePalette {
 public:
  static constexpr uint8_t kTransparent = 0;

  MoviePalette(std::span<const QRgb> ownColours, const QImage& look);

  uint8_t index(QRgb colour) {
    if (colour == lastColour_) {
      return lastIndex_;
    }
    const auto found = indices_.find(colour);
    lastColour_ = colour;
    lastIndex_ = found != indices_.end() ? found->second : nearest(colour);
    return lastIndex_;
  }
  std::span<const GifStream::Colour> colours() const { return colours_; }

 private:
  uint8_t nearest(QRgb colour);

  std::vector<GifStream::Colour> colours_;
  std::unordered_map<QRgb, uint8_t> indices_;
  QRgb lastColour_;
  uint8_t lastIndex_;
};

// Turns pictures of one size into the movie's frames: the first whole, each after it only the
// rectangle where it shows other colours than the one before, with the pixels there that did not
// change left transparent (or, in a short gap between changed ones, written as they were).
class MovieFrames {
 public:
  MovieFrames(GifStream& gif, MoviePalette& palette, QSize size);

  // A frame shown for delay hundredths of a second: past what one GIF image holds, frames that
  // change nothing show it on. Takes the picture, leaving in its place the one before it to be
  // painted over.
  void add(QImage& picture, uint64_t delay);

 private:
  void writeWhole(const QImage& picture, int delay);
  // Where the picture shows another index than the movie does, now shown; none if nowhere.
  std::optional<GifStream::Rect> takeChanges(const QImage& picture);
  void writeChanges(const GifStream::Rect& rect, int delay);
  void writeUnchanged(int delay);
  void write(const GifStream::Rect& rect, std::span<const uint8_t> indices, int delay,
             std::optional<uint8_t> transparent);

  GifStream& gif_;
  MoviePalette& palette_;
  int width_, height_;
  QImage before_;               // the picture of the frame before, as given
  std::vector<uint8_t> shown_;  // the colour index of every pixel as the movie shows it
  struct Change {
    int y, x;
  };
  std::vector<Change> changes_;  // this frame's pixels that show another index, row by row
  std::vector<uint8_t> rows_;    // this frame's rectangle, row after row
};

}  // namespace vantle::sim
