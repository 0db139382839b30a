#include "movie_frames.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace vantle::sim {

namespace {

// An unchanged stretch this short between two changed pixels of a row is written in its own
// colours: LZW codes it in fewer bits than a switch to transparency and back.
constexpr int kShownGap = 16;
constexpr int kBlock = 8;

const QRgb* pixelRow(const QImage& image, int y) {
  return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

GifStream::Colour rgb(QRgb colour) {
  return {uint8_t(qRed(colour)), uint8_t(qGreen(colour)), uint8_t(qBlue(colour))};
}

}  // namespace

MoviePalette::MoviePalette(std::span<const QRgb> ownColours, const QImage& look)
    : lastColour_(0), lastIndex_(kTransparent) {
  // Players that ignore transparency show the first colour, the field's.
  colours_.push_back(rgb(ownColours.empty() ? 0 : ownColours.front()));
  const auto add = [this](QRgb colour) {
    colour |= 0xFF000000u;
    if (colours_.size() < 256 && indices_.emplace(colour, uint8_t(colours_.size())).second) {
      colours_.push_back(rgb(colour));
    }
  };
  for (const QRgb colour : ownColours) {
    add(colour);
  }
  std::unordered_map<QRgb, int64_t> counts;
  const QImage pixels = look.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      ++counts[row[x]];
    }
  }
  // The most frequent first, and of as frequent ones the lower value, whatever the hashing.
  std::vector<std::pair<int64_t, QRgb>> byCount;
  for (const auto& [colour, count] : counts) {
    byCount.emplace_back(-count, colour);
  }
  std::ranges::sort(byCount);
  for (const auto& [count, colour] : byCount) {
    add(colour);
  }
}

uint8_t MoviePalette::nearest(QRgb colour) {
  uint8_t best = kTransparent;
  int bestDistance = std::numeric_limits<int>::max();
  for (size_t i = 1; i < colours_.size(); ++i) {
    const int dr = qRed(colour) - colours_[i][0], dg = qGreen(colour) - colours_[i][1],
              db = qBlue(colour) - colours_[i][2];
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = uint8_t(i);
    }
  }
  indices_.emplace(colour, best);
  return best;
}

MovieFrames::MovieFrames(GifStream& gif, MoviePalette& palette, QSize size)
    : gif_(gif), palette_(palette), width_(size.width()), height_(size.height()) {}

void MovieFrames::add(QImage& picture, uint64_t delay) {
  int held = int(std::min<uint64_t>(delay, GifStream::kLongestDelay));
  if (shown_.empty()) {
    writeWhole(picture, held);
  } else if (const std::optional<GifStream::Rect> changed = takeChanges(picture)) {
    writeChanges(*changed, held);
  } else {
    writeUnchanged(held);
  }
  std::swap(before_, picture);
  // One image is shown for 655.35 s at most: the rest of the time in images that change nothing.
  for (uint64_t rest = delay - uint64_t(held); rest > 0; rest -= uint64_t(held)) {
    held = int(std::min<uint64_t>(rest, GifStream::kLongestDelay));
    writeUnchanged(held);
  }
}

void MovieFrames::writeWhole(const QImage& picture, int delay) {
  shown_.resize(size_t(width_) * size_t(height_));
  for (int y = 0; y < height_; ++y) {
    const QRgb* row = pixelRow(picture, y);
    for (int x = 0; x < width_; ++x) {
      shown_[size_t(y) * size_t(width_) + size_t(x)] = palette_.index(row[x]);
    }
  }
  write({0, 0, width_, height_}, shown_, delay, std::nullopt);
}

std::optional<GifStream::Rect> MovieFrames::takeChanges(const QImage& picture) {
  int left = width_, right = -1, top = height_, bottom = -1;
  changes_.clear();
  for (int y = 0; y < height_; ++y) {
    const QRgb* was = pixelRow(before_, y);
    const QRgb* now = pixelRow(picture, y);
    if (std::memcmp(was, now, size_t(width_) * sizeof(QRgb)) == 0) {
      continue;
    }
    const size_t rowStart = size_t(y) * size_t(width_);
    for (int x = 0; x < width_; ++x) {
      // Most of a row that differs somewhere is as it was: skip it a block at a time.
      if (x % kBlock == 0 && x + kBlock <= width_ &&
          std::memcmp(was + x, now + x, kBlock * sizeof(QRgb)) == 0) {
        x += kBlock - 1;
        continue;
      }
      if (was[x] == now[x]) {
        continue;
      }
      const uint8_t index = palette_.index(now[x]);
      if (index != shown_[rowStart + size_t(x)]) {
        shown_[rowStart + size_t(x)] = index;
        changes_.push_back({y, x});
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = y;
      }
    }
  }
  if (changes_.empty()) {
    return std::nullopt;
  }
  return GifStream::Rect{left, top, right - left + 1, bottom - top + 1};
}

void MovieFrames::writeChanges(const GifStream::Rect& rect, int delay) {
  rows_.assign(size_t(rect.width) * size_t(rect.height), MoviePalette::kTransparent);
  Change before{-1, 0};
  for (const Change& change : changes_) {
    const uint8_t* shown = &shown_[size_t(change.y) * size_t(width_)];
    uint8_t* row = &rows_[size_t(change.y - rect.top) * size_t(rect.width)] - rect.left;
    row[change.x] = shown[change.x];
    if (before.y == change.y && change.x - before.x - 1 < kShownGap) {
      std::copy(shown + before.x + 1, shown + change.x, row + before.x + 1);
    }
    before = change;
  }
  write(rect, rows_, delay, MoviePalette::kTransparent);
}

void MovieFrames::writeUnchanged(int delay) {
  // A pixel left as it was keeps the frame's time.
  const uint8_t nothing = MoviePalette::kTransparent;
  write({0, 0, 1, 1}, std::span(&nothing, 1), delay, MoviePalette::kTransparent);
}

void MovieFrames::write(const GifStream::Rect& rect, std::span<const uint8_t> indices, int delay,
                        std::optional<uint8_t> transparent) {
  gif_.image({rect, indices, delay, transparent, GifStream::Disposal::keep});
}

}  // namespace vantle::sim
