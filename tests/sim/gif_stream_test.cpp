// The GIF files of the movie and of the art tool as a reader takes them, and as giflib's own
// writer would have written them.
#include "gif_stream.h"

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

int writeBytes(GifFileType* gif, const GifByteType* bytes, int size) {
  auto& out = *static_cast<std::vector<uint8_t>*>(gif->UserData);
  out.insert(out.end(), bytes, bytes + size);
  return size;
}

GifStream::Output into(Bytes& file) {
  return [&file](std::span<const uint8_t> bytes) {
    file.data.insert(file.data.end(), bytes.begin(), bytes.end());
  };
}

std::vector<GifStream::Colour> testColours(size_t count) {
  std::vector<GifStream::Colour> colours(count);
  for (size_t i = 0; i < colours.size(); ++i) {
    colours[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)};
  }
  return colours;
}

struct Highest {
  int index;
  int codeSize;  // the fewest bits that hold every index up to it, and never under 2
};

// An image whose highest index is a power of two, or one under it, is where a code one bit too
// narrow reads as the clear code or another index.
TEST(GifStream, WritesEachImageInTheFewestCodeBitsThatHoldItsIndices) {
  const std::vector<Highest> cases{{0, 2},  {3, 2},  {4, 3},   {15, 4},  {16, 5},
                                   {31, 5}, {32, 6}, {127, 7}, {128, 8}, {255, 8}};
  constexpr int kWidth = 40, kHeight = 30;
  Bytes file;
  std::vector<size_t> imageStarts;
  GifStream gif(into(file), kWidth, kHeight, testColours(256));
  gif.loopForever();
  std::vector<std::vector<uint8_t>> images;
  for (const Highest& c : cases) {
    // Every index up to the highest, in runs and alone.
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight);
    for (size_t i = 0; i < pixels.size(); ++i) {
      pixels[i] = uint8_t((i / (1 + i % 3)) % size_t(c.index + 1));
    }
    pixels.back() = uint8_t(c.index);
    imageStarts.push_back(file.data.size());
    gif.image({{0, 0, kWidth, kHeight}, pixels, 5, std::nullopt, GifStream::Disposal::keep});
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

struct Table {
  size_t colours;
  int bits;
};

// A table of a power of two of colours, or one over, is where a rounding one off loses a
// colour or doubles the table.
TEST(GifStream, RoundsTheColourTableUpToAPowerOfTwo) {
  for (const Table& t : std::vector<Table>{{1, 1},
                                           {2, 1},
                                           {3, 2},
                                           {4, 2},
                                           {5, 3},
                                           {16, 4},
                                           {17, 5},
                                           {128, 7},
                                           {129, 8},
                                           {256, 8}}) {
    SCOPED_TRACE(std::to_string(t.colours) + " colours");
    EXPECT_EQ(colourTableBits(t.colours), t.bits);
  }
}

struct Still {
  const char* what;
  size_t colours;
  std::optional<uint8_t> transparent;
  GifStream::Disposal disposal;
  int delay;
};

// giflib's own writer, through its documented calls, of a picture of every colour of its
// table: the same bytes as the project's, header, screen, control block, image and trailer.
std::vector<uint8_t> giflibFile(const Still& s, int width, int height,
                                const std::vector<uint8_t>& pixels) {
  std::vector<uint8_t> file;
  int error = 0;
  GifFileType* gif = EGifOpen(&file, writeBytes, &error);
  const int bits = colourTableBits(s.colours);
  std::vector<GifColorType> table(size_t(1) << bits, GifColorType{0, 0, 0});
  const std::vector<GifStream::Colour> colours = testColours(s.colours);
  for (size_t i = 0; i < colours.size(); ++i) {
    table[i] = {colours[i][0], colours[i][1], colours[i][2]};
  }
  ColorMapObject* map = GifMakeMapObject(int(table.size()), table.data());
  EGifSetGifVersion(gif, true);
  EXPECT_EQ(EGifPutScreenDesc(gif, width, height, bits, 0, map), GIF_OK);
  GifFreeMapObject(map);
  GraphicsControlBlock control{};
  control.DisposalMode = int(s.disposal);
  control.DelayTime = s.delay;
  control.TransparentColor = s.transparent ? int(*s.transparent) : NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  EXPECT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension), GIF_OK);
  EXPECT_EQ(EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr), GIF_OK);
  for (int y = 0; y < height; ++y) {
    auto* row = const_cast<GifByteType*>(&pixels[size_t(y) * size_t(width)]);
    EXPECT_EQ(EGifPutLine(gif, row, width), GIF_OK);
  }
  EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
  return file;
}

TEST(GifStream, WritesTheFileGiflibWrites) {
  const std::vector<Still> cases{
      {"two colours, the first transparent, as the art tool's", 2, 0,
       GifStream::Disposal::unspecified, 0},
      {"five colours, a table of eight", 5, 0, GifStream::Disposal::unspecified, 0},
      {"a whole frame of the movie, no transparency", 200, std::nullopt, GifStream::Disposal::keep,
       5},
      {"a long delay, both of its bytes", 256, 3, GifStream::Disposal::keep, 0xFEDC},
  };
  constexpr int kWidth = 37, kHeight = 21;
  for (const Still& s : cases) {
    SCOPED_TRACE(s.what);
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight);
    for (size_t i = 0; i < pixels.size(); ++i) {
      pixels[i] = uint8_t((i * 13 / 7) % s.colours);
    }
    Bytes file;
    GifStream gif(into(file), kWidth, kHeight, testColours(s.colours));
    gif.image({{0, 0, kWidth, kHeight}, pixels, s.delay, s.transparent, s.disposal});
    gif.finish();
    EXPECT_EQ(file.data, giflibFile(s, kWidth, kHeight, pixels));
  }
}

}  // namespace
}  // namespace vantle::sim::test
