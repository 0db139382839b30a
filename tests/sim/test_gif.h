#pragma once

#include <QApplication>
#include <QImage>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <string>
#include <unordered_map>
#include <vector>

namespace vantle::sim::test {

// One QApplication for the whole test program, on the offscreen platform, made on first use and
// kept: the movie and the heatmap take it rather than making one of their own each run.
QApplication& testApplication();

// A frame of an animated GIF as its blocks tell it.
struct GifFrame {
  QRect rect;
  int delay = 0;         // hundredths of a second
  int transparent = -1;  // the transparent index, or -1
  QImage picture;        // what the movie shows, the frames before it beneath, when asked for
};

struct GifFile {
  QSize size;
  std::vector<QRgb> colours;
  std::vector<GifFrame> frames;
  int loops = -1;  // the Netscape block's count, 0 for ever; -1 without one
};

// The GIF as giflib reads it; with pictures, each frame laid over the ones before it, as a
// player shows them. A file that is no GIF fails the test and reads as no frames.
GifFile readGif(const std::string& path, bool pictures);

// A GIF's colours, each colour shown as the one nearest to it by the distance of red, green and
// blue (the first of equals); index 0 is transparent.
class NearestColours {
 public:
  explicit NearestColours(const std::vector<QRgb>& colours) : colours_(colours) {}
  QRgb operator()(QRgb colour);

 private:
  std::vector<QRgb> colours_;
  std::unordered_map<QRgb, QRgb> nearest_;
};

}  // namespace vantle::sim::test
