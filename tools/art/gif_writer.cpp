/*
 * Turns one picture into a single-frame GIF with giflib, in two stages. The first scans the pixels
 * into palette indices and rejects unsuitable pictures before a file is opened, so a rejected
 * picture leaves an existing file as it was. The second writes the screen, transparency, image
 * descriptor and lines in the order the format needs, and closes the file whether or not the
 * writing worked.
 */
#include "gif_writer.h"

#include <gif_lib.h>

#include <map>
#include <vector>

#include "field/layout.h"

namespace vantle_art {

namespace {

// Shown by viewers that ignore transparency: the field colour, so the figure still looks right.
constexpr GifColorType kTransparentShown{vantle::kFieldColour.r, vantle::kFieldColour.g,
                                         vantle::kFieldColour.b};

QString gifError(const char* step, int code) {
  const char* text = GifErrorString(code);
  return QStringLiteral("%1: %2").arg(QString::fromLatin1(step),
                                      QString::fromLatin1(text ? text : "unknown error"));
}

}  // namespace

QString writeGif(const QImage& source, const QString& path) {
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  const int width = image.width();
  const int height = image.height();

  // Palette in order of first appearance, scanning rows, so the bytes never depend on hashing.
  std::vector<GifColorType> palette{kTransparentShown};
  // Never holds index 0, so an opaque pixel in the field colour gets an entry of its own instead
  // of turning transparent.
  std::map<QRgb, GifByteType> indexOf;
  std::vector<GifByteType> pixels(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      const QRgb c = row[x];
      GifByteType index = 0;
      if (qAlpha(c) == 255) {
        const QRgb opaque = c | 0xff000000u;
        auto found = indexOf.find(opaque);
        if (found == indexOf.end()) {
          // With index 0 taken, 255 opaque colours fill the table; the next index, 256, would not
          // fit a GifByteType.
          if (palette.size() >= 256) {
            return QStringLiteral("%1: more than 255 colours").arg(path);
          }
          index = GifByteType(palette.size());
          palette.push_back(
              GifColorType{GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))});
          indexOf.emplace(opaque, index);
        } else {
          index = found->second;
        }
      } else if (qAlpha(c) != 0) {
        return QStringLiteral("%1: partly transparent pixel at %2,%3").arg(path).arg(x).arg(y);
      }
      pixels[size_t(y) * size_t(width) + size_t(x)] = index;
    }
  }

  // GIF colour tables come in powers of two; the unused tail stays black.
  int bits = 1;
  // Five entries give 3 bits and a table of 8; a picture with no opaque pixel still gets 1 bit and
  // 2 entries.
  while ((1 << bits) < int(palette.size())) {
    ++bits;
  }
  palette.resize(size_t(1) << bits, GifColorType{0, 0, 0});

  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.toLocal8Bit().constData(), false, &error);
  if (!gif) {
    return gifError("open", error);
  }
  ColorMapObject* map = GifMakeMapObject(1 << bits, palette.data());
  if (!map) {
    EGifCloseFile(gif, &error);
    return QStringLiteral("%1: out of memory").arg(path);
  }
  EGifSetGifVersion(gif, true);  // transparency needs the 89a graphics control block
  bool ok = EGifPutScreenDesc(gif, width, height, bits, 0, map) == GIF_OK;
  // The map can go at once, since EGifPutScreenDesc makes its own copy.
  GifFreeMapObject(map);

  GraphicsControlBlock control{};
  control.UserInputFlag = false;
  control.DelayTime = 0;
  control.TransparentColor = 0;
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  // After a failure the remaining steps are skipped and control falls through to the close. The
  // extension must precede the image descriptor it applies to.
  ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK;
  ok = ok && EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < height; ++y) {
    ok = EGifPutLine(gif, pixels.data() + size_t(y) * size_t(width), width) == GIF_OK;
  }
  // Read before the close, which frees gif.
  const int writeError = gif->Error;
  if (EGifCloseFile(gif, &error) != GIF_OK) {
    return gifError("close", error);
  }
  if (!ok) {
    return gifError("write", writeError);
  }
  return {};
}

}  // namespace vantle_art
