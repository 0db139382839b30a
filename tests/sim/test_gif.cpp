/*
 * Gives the GIF tests a shared Qt application, a reader that flattens a GIF file into plain
 * values, and a colour matcher. The reader has giflib decode the whole file, then copies out the
 * size, global colours, loop count and frames before closing it. The matcher remembers its
 * answers, so a repeated colour costs one lookup.
 */
#include "test_gif.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace vantle::sim::test {

QApplication& testApplication() {
  // QApplication keeps references to argc and argv, so they are static to last as long as the
  // application, which is never deleted.
  static int argc = 3;
  static char program[] = "sim_tests", platform[] = "-platform", offscreen[] = "offscreen";
  static char* argv[] = {program, platform, offscreen, nullptr};
  static auto* app = new QApplication(argc, argv);
  return *app;
}

GifFile readGif(const std::string& path, bool pictures) {
  GifFile file;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr || DGifSlurp(gif) != GIF_OK) {
    ADD_FAILURE() << path << ": " << GifErrorString(gif != nullptr ? gif->Error : error);
    if (gif != nullptr) {
      DGifCloseFile(gif, &error);
    }
    return file;
  }
  file.size = QSize(gif->SWidth, gif->SHeight);
  for (int i = 0; gif->SColorMap != nullptr && i < gif->SColorMap->ColorCount; ++i) {
    const GifColorType& c = gif->SColorMap->Colors[i];
    file.colours.push_back(qRgb(c.Red, c.Green, c.Blue));
  }
  QImage shown(file.size, QImage::Format_RGB32);
  shown.fill(Qt::black);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    for (int e = 0; e + 1 < image.ExtensionBlockCount; ++e) {
      const ExtensionBlock& block = image.ExtensionBlocks[e];
      if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
          std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0) {
        const ExtensionBlock& count = image.ExtensionBlocks[e + 1];
        // Byte 0 is the sub-block's id; the count follows low byte first, so 0x2C, 0x01 reads as
        // 300.
        file.loops = count.Bytes[1] | count.Bytes[2] << 8;
      }
    }
    GraphicsControlBlock control{};
    // Set before the call so that a frame without a control block keeps -1, which no raster index
    // equals.
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif, i, &control);
    const GifImageDesc& d = image.ImageDesc;
    GifFrame frame{
        QRect(d.Left, d.Top, d.Width, d.Height), control.DelayTime, control.TransparentColor, {}};
    if (pictures) {
      for (int y = 0; y < d.Height; ++y) {
        for (int x = 0; x < d.Width; ++x) {
          const int index = image.RasterBits[y * d.Width + x];
          // A transparent pixel keeps what earlier frames left in shown, which is carried from
          // frame to frame.
          if (index != control.TransparentColor) {
            shown.setPixel(d.Left + x, d.Top + y, file.colours.at(size_t(index)));
          }
        }
      }
      frame.picture = shown.copy();
    }
    file.frames.push_back(frame);
  }
  DGifCloseFile(gif, &error);
  return file;
}

QRgb NearestColours::operator()(QRgb colour) {
  const auto known = nearest_.find(colour);
  if (known != nearest_.end()) {
    return known->second;
  }
  size_t best = 0;
  int bestDistance = INT_MAX;
  // A squared distance is at most 3 * 255 * 255 = 195075, so it fits an int and the first entry
  // tried always replaces INT_MAX.
  for (size_t i = 1; i < colours_.size(); ++i) {
    const int dr = qRed(colour) - qRed(colours_[i]), dg = qGreen(colour) - qGreen(colours_[i]),
              db = qBlue(colour) - qBlue(colours_[i]);
    if (dr * dr + dg * dg + db * db < bestDistance) {
      bestDistance = dr * dr + dg * dg + db * db;
      best = i;
    }
  }
  return nearest_[colour] = colours_[best];
}

}  // namespace vantle::sim::test
