#include "gif_movie.h"

#include <gif_lib.h>

#include <algorithm>
#include <vector>

namespace vantle::sim {

namespace {

// GIF's narrowest LZW codes: two bits of index, with the clear and end codes after them.
constexpr int kLeastCodeSize = 2;

int written(GifFileType* gif, const GifByteType* bytes, int size) {
  const auto& output = *static_cast<const GifMovie::Output*>(gif->UserData);
  return output(bytes, size_t(size)) ? size : 0;
}

std::string reason(int error) {
  const char* text = GifErrorString(error);
  return text != nullptr ? text : "unknown giflib error " + std::to_string(error);
}

}  // namespace

GifMovie::GifMovie(Output output, int width, int height, std::span<const Colour> colours)
    : output_(std::move(output)) {
  int error = 0;
  gif_ = EGifOpen(&output_, written, &error);
  if (gif_ == nullptr) {
    throw GifFailed(reason(error));
  }
  // A colour table holds a power of two of colours; the ones past the movie's stay black.
  int bits = 1;
  while ((size_t(1) << bits) < colours.size()) {
    ++bits;
  }
  std::vector<GifColorType> table(size_t(1) << bits, GifColorType{0, 0, 0});
  for (size_t i = 0; i < colours.size(); ++i) {
    table[i] = {colours[i][0], colours[i][1], colours[i][2]};
  }
  ColorMapObject* map = GifMakeMapObject(int(table.size()), table.data());
  if (map == nullptr) {
    throw GifFailed("out of memory");
  }
  // Frame delays and transparency need the 89a graphics control blocks.
  EGifSetGifVersion(gif_, true);
  const int described = EGifPutScreenDesc(gif_, width, height, bits, 0, map);
  GifFreeMapObject(map);
  check(described, "screen");
  // Netscape's application block, which every player reads as the number of times to play:
  // 0, for ever.
  static const GifByteType kApplication[] = "NETSCAPE2.0";
  static const GifByteType kForever[] = {1, 0, 0};
  check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE), "loop");
  check(EGifPutExtensionBlock(gif_, 11, kApplication), "loop");
  check(EGifPutExtensionBlock(gif_, 3, kForever), "loop");
  check(EGifPutExtensionTrailer(gif_), "loop");
}

GifMovie::~GifMovie() {
  if (gif_ != nullptr) {
    int ignored = 0;
    EGifCloseFile(gif_, &ignored);
  }
}

void GifMovie::frame(const Rect& rect, std::span<const uint8_t> indices, int delay,
                     std::optional<uint8_t> transparent) {
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = delay;
  control.TransparentColor = transparent ? int(*transparent) : NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension), "frame");
  // giflib writes a code size of the table's width, 8 bits for the movie's. An image of the
  // first colours only is given the fewest bits that hold its indices: LZW's codes start one bit
  // wider than that, so its first hundreds of codes are a bit or more narrower.
  const std::span<const uint8_t> pixels = indices.first(size_t(rect.width) * size_t(rect.height));
  const uint8_t highest = pixels.empty() ? 0 : std::ranges::max(pixels);
  int codeSize = kLeastCodeSize;
  while ((1 << codeSize) <= highest) {
    ++codeSize;
  }
  // giflib reads it from its copy of the table, which it has written already.
  gif_->SColorMap->BitsPerPixel = codeSize;
  check(EGifPutImageDesc(gif_, rect.left, rect.top, rect.width, rect.height, false, nullptr),
        "frame");
  // giflib has written the image's place and its code size; the codes come from GifLzw, which
  // compresses them as giflib would, far faster.
  data_.clear();
  lzw_.encode(pixels, codeSize, data_);
  for (size_t block = 0; block < data_.size(); block += size_t(data_[block]) + 1) {
    check(EGifPutCodeNext(gif_, &data_[block]), "frame");
  }
  check(EGifPutCodeNext(gif_, nullptr), "frame");
}

void GifMovie::finish() {
  int error = 0;
  GifFileType* gif = gif_;
  gif_ = nullptr;
  if (EGifCloseFile(gif, &error) != GIF_OK) {
    throw GifFailed(reason(error));
  }
}

void GifMovie::check(int result, const char* step) {
  if (result != GIF_OK) {
    throw GifFailed(std::string(step) + ": " + reason(gif_->Error));
  }
}

}  // namespace vantle::sim
