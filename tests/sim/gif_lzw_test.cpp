// The movie's LZW against giflib's own: the same bytes for every kind of picture.
#include "gif_lzw.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <random>

namespace vantle::sim::test {
namespace {

struct Picture {
  const char* what;
  int width, height, codeSize;
  std::vector<uint8_t> pixels;
};

int toVector(GifFileType* gif, const GifByteType* bytes, int size) {
  auto& out = *static_cast<std::vector<uint8_t>*>(gif->UserData);
  out.insert(out.end(), bytes, bytes + size);
  return size;
}

// The image data giflib writes for the picture: its sub-blocks, up to the empty one.
std::vector<uint8_t> giflibData(const Picture& p) {
  std::vector<uint8_t> file;
  int error = 0;
  GifFileType* gif = EGifOpen(&file, toVector, &error);
  std::vector<GifColorType> colours(size_t(1) << p.codeSize, GifColorType{0, 0, 0});
  ColorMapObject* map = GifMakeMapObject(int(colours.size()), colours.data());
  EXPECT_EQ(EGifPutScreenDesc(gif, p.width, p.height, p.codeSize, 0, map), GIF_OK);
  GifFreeMapObject(map);
  EXPECT_EQ(EGifPutImageDesc(gif, 0, 0, p.width, p.height, false, nullptr), GIF_OK);
  for (int y = 0; y < p.height; ++y) {
    auto* row = const_cast<GifByteType*>(&p.pixels[size_t(y) * size_t(p.width)]);
    EXPECT_EQ(EGifPutLine(gif, row, p.width), GIF_OK);
  }
  EGifCloseFile(gif, &error);
  // The signature, the screen, its colours, the image's place and the code size come first;
  // the trailer and the empty block last.
  const size_t start = 6 + 7 + 3 * colours.size() + 10 + 1;
  return std::vector<uint8_t>(file.begin() + ptrdiff_t(start), file.end() - 2);
}

std::vector<uint8_t> noise(size_t count, int codeSize, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> pixels(count);
  for (uint8_t& pixel : pixels) {
    pixel = uint8_t(random() % (1u << codeSize));
  }
  return pixels;
}

// Mostly one index, with short stretches of others here and there: what a frame of the movie
// holds where a few figures moved.
std::vector<uint8_t> sparse(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> pixels(count, 0);
  for (size_t at = random() % 700; at < count; at += 1 + random() % 1500) {
    for (size_t n = random() % 40; n > 0 && at < count; --n, ++at) {
      pixels[at] = uint8_t(1 + random() % 12);
    }
  }
  return pixels;
}

TEST(GifLzw, WritesTheBytesGiflibWrites) {
  std::vector<Picture> pictures{
      {"one pixel", 1, 1, 8, {7}},
      {"noise, the table full again and again", 300, 200, 8, noise(60000, 8, 1)},
      {"noise of four colours", 64, 64, 2, noise(4096, 2, 2)},
      {"one index throughout, runs longer than the table", 5000, 3, 8,
       std::vector<uint8_t>(15000, 3)},
      {"a frame of the movie", 1033, 600, 8, sparse(1033 * 600, 3)},
      {"stripes of two runs", 400, 50, 4, {}},
  };
  for (size_t i = 0; i < 400 * 50; ++i) {
    pictures.back().pixels.push_back(uint8_t((i / 37) % 2 == 0 ? 5 : 9));
  }
  GifLzw lzw;
  for (const Picture& p : pictures) {
    std::vector<uint8_t> data;
    lzw.encode(p.pixels, p.codeSize, data);
    EXPECT_EQ(data, giflibData(p)) << p.what;
  }
}

}  // namespace
}  // namespace vantle::sim::test
