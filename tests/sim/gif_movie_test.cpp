// The movie's GIF as a reader takes it: each image's indices back as they went in.
#include "gif_movie.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace vantle::sim::test {
namespace {

struct Bytes {
  std::vector<uint8_t> data;
  size_t read = 0;
};

int readBytes(GifFileType* gif, GifByteType* into, int size) {
  auto& bytes = *static_cast<Bytes*>(gif->UserData);
  const size_t n = std::min(size_t(size), bytes.data.size() - bytes.read);
  std::memcpy(into, bytes.data.data() + bytes.read, n);
  bytes.read += n;
  return int(n);
}

struct Highest {
  int index;
  int codeSize;  // the fewest bits that hold every index up to it, and never under 2
};

// An image whose highest index is a power of two, or one under it, is where a code one bit too
// narrow reads as the clear code or another index.
TEST(GifMovie, WritesEachImageInTheFewestCodeBitsThatHoldItsIndices) {
  const std::vector<Highest> cases{{0, 2},  {3, 2},  {4, 3},   {15, 4},  {16, 5},
                                   {31, 5}, {32, 6}, {127, 7}, {128, 8}, {255, 8}};
  constexpr int kWidth = 40, kHeight = 30;
  std::vector<GifMovie::Colour> colours(256);
  for (size_t i = 0; i < colours.size(); ++i) {
    colours[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)};
  }
  Bytes file;
  std::vector<size_t> imageStarts;
  GifMovie gif(
      [&](const uint8_t* bytes, size_t size) {
        file.data.insert(file.data.end(), bytes, bytes + size);
        return true;
      },
      kWidth, kHeight, colours);
  std::vector<std::vector<uint8_t>> images;
  for (const Highest& c : cases) {
    // Every index up to the highest, in runs and alone.
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight);
    for (size_t i = 0; i < pixels.size(); ++i) {
      pixels[i] = uint8_t((i / (1 + i % 3)) % size_t(c.index + 1));
    }
    pixels.back() = uint8_t(c.index);
    imageStarts.push_back(file.data.size());
    gif.frame({0, 0, kWidth, kHeight}, pixels, 5, std::nullopt);
    images.push_back(pixels);
  }
  gif.finish();

  int error = 0;
  GifFileType* read = DGifOpen(&file, readBytes, &error);
  ASSERT_NE(read, nullptr) << GifErrorString(error);
  ASSERT_EQ(DGifSlurp(read), GIF_OK) << GifErrorString(read->Error);
  ASSERT_EQ(read->ImageCount, int(cases.size()));
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("highest index " + std::to_string(cases[i].index));
    const GifByteType* raster = read->SavedImages[i].RasterBits;
    EXPECT_EQ(std::vector<uint8_t>(raster, raster + images[i].size()), images[i]);
    // The code size follows the frame's control block (8 bytes) and its image's place (10).
    EXPECT_EQ(file.data.at(imageStarts[i] + 8 + 10), cases[i].codeSize);
  }
  // Read with the colour table the movie was made with.
  ASSERT_NE(read->SColorMap, nullptr);
  EXPECT_EQ(read->SColorMap->ColorCount, 256);
  EXPECT_EQ(read->SColorMap->Colors[200].Green, 55);
  DGifCloseFile(read, &error);
}

}  // namespace
}  // namespace vantle::sim::test
