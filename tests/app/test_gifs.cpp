/*
 * Writes GIFs into memory with giflib, filling them with a computed pattern so that the expected
 * colour of a pixel can be worked out without decoding. The writer and firstFrameColour share the
 * same two palette functions, so a change to the pattern reaches the file and the expectation
 * together. claimingSizes patches bytes of a finished GIF, which ties it to the order in which
 * makeGif writes its blocks. Failures are thrown as exceptions.
 */
#include "test_gifs.h"

#include <gif_lib.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

namespace vantle::testing {

namespace {

constexpr int kColours = 16;

// The index runs from 0 to 15. Frame 0 at (2, 3) gives 6 + 15 + 6 = 27, and 27 % 16 = 11; frame 1
// has 12 there.
int paletteEntry(int frame, int x, int y) {
  return (3 * x + 5 * y + (x * y) % 7 + frame) % kColours;
}

QColor paletteColour(int entry) {
  return QColor::fromHsv(entry * 360 / kColours, 255, 64 + entry * 12);
}

// giflib's write callback: UserData is the array handed to EGifOpen, which must outlive the GIF
// handle. Returning count reports a complete write.
int appendBytes(GifFileType* gif, const GifByteType* bytes, int count) {
  static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), count);
  return count;
}

void check(int result, const char* step) {
  if (result == GIF_ERROR) {
    throw std::runtime_error(std::string("giflib failed at ") + step);
  }
}

// Rows in the order an interlaced GIF stores them: every eighth from 0, every eighth from 4,
// every fourth from 2, then every other from 1.
std::vector<int> rowOrder(int height, bool interlaced) {
  std::vector<int> rows;
  if (!interlaced) {
    for (int y = 0; y < height; ++y) {
      rows.push_back(y);
    }
    return rows;
  }
  // The four passes together take each row once: a height of 10 gives 0, 8, 4, 2, 6, 1, 3, 5, 7,
  // 9.
  constexpr std::array<std::pair<int, int>, 4> kPasses{{{0, 8}, {4, 8}, {2, 4}, {1, 2}}};
  for (const auto& [first, step] : kPasses) {
    for (int y = first; y < height; y += step) {
      rows.push_back(y);
    }
  }
  return rows;
}

}  // namespace

QColor firstFrameColour(const GifPlan& plan, int x, int y) {
  const int entry = paletteEntry(0, x, y);
  return plan.transparent && entry == 0 ? QColor(Qt::transparent) : paletteColour(entry);
}

QByteArray makeGif(const GifPlan& plan) {
  QByteArray bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, appendBytes, &error);
  if (gif == nullptr) {
    throw std::runtime_error("giflib cannot open a GIF for writing");
  }
  const auto close = [](GifFileType* file) { EGifCloseFile(file, nullptr); };
  // Closes the file if a later step throws.
  std::unique_ptr<GifFileType, decltype(close)> owned(gif, close);

  std::array<GifColorType, kColours> colours{};
  for (int entry = 0; entry < kColours; ++entry) {
    const QColor colour = paletteColour(entry);
    colours[size_t(entry)] = {GifByteType(colour.red()), GifByteType(colour.green()),
                              GifByteType(colour.blue())};
  }
  std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> palette(
      GifMakeMapObject(kColours, colours.data()), GifFreeMapObject);

  // Selects GIF89a, which the extension blocks below belong to. The version goes out with the
  // screen descriptor, so it must be set before that.
  EGifSetGifVersion(gif, true);
  check(EGifPutScreenDesc(gif, plan.width, plan.height, 8, 0, palette.get()), "screen");
  if (plan.frames > 1) {
    // Loops for ever, as animations on the web do.
    const GifByteType loop[] = {1, 0, 0};
    check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), "loop");
    check(EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0"), "loop");
    check(EGifPutExtensionBlock(gif, sizeof loop, loop), "loop");
    check(EGifPutExtensionTrailer(gif), "loop");
  }
  for (int frame = 0; frame < plan.frames; ++frame) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_BACKGROUND;
    // In hundredths of a second, so a frame lasts 0.1 s.
    control.DelayTime = 10;
    control.TransparentColor = plan.transparent ? 0 : NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension), "control");
    check(EGifPutImageDesc(gif, 0, 0, plan.width, plan.height, plan.interlaced, nullptr), "image");
    std::vector<GifPixelType> line(size_t(plan.width));
    // EGifPutLine writes rows in the order it gets them, even for an interlaced image, so they
    // must already come in stored order.
    for (const int y : rowOrder(plan.height, plan.interlaced)) {
      for (int x = 0; x < plan.width; ++x) {
        line[size_t(x)] = GifPixelType(paletteEntry(frame, x, y));
      }
      check(EGifPutLine(gif, line.data(), plan.width), "line");
    }
  }
  // release() keeps the guard from closing the file a second time. Closing writes the GIF's
  // trailer, so bytes is complete only after it.
  check(EGifCloseFile(owned.release(), &error), "close");
  return bytes;
}

QByteArray claimingSizes(const GifPlan& plan, QSize screen, QRect firstFrame) {
  QByteArray gif = makeGif(plan);
  // GIF stores 16-bit numbers low byte first: 300 becomes 0x2C, 0x01.
  const auto put = [&gif](qsizetype at, int value) {
    gif[at] = char(value & 0xFF);
    gif[at + 1] = char(value >> 8);
  };
  put(6, screen.width());
  put(8, screen.height());
  // After the header, the palette, the loop extension of an animation and the first control
  // block comes the frame's 0x2C, then its left, top, width and height.
  const qsizetype frame = 13 + 3 * kColours + (plan.frames > 1 ? 19 : 0) + 8;
  // The offset is 13 + 48 + 8 = 69 for a single frame and 88 for an animation. A change to the
  // blocks makeGif writes is caught here before wrong bytes are overwritten.
  if (gif[frame] != 0x2C) {
    throw std::logic_error("makeGif wrote its first frame elsewhere");
  }
  put(frame + 1, firstFrame.left());
  put(frame + 3, firstFrame.top());
  put(frame + 5, firstFrame.width());
  put(frame + 7, firstFrame.height());
  return gif;
}

}  // namespace vantle::testing
