#include "gif_writer.h"

#include <QFile>
#include <map>
#include <variant>
#include <vector>

#include "field/layout.h"
#include "gif_stream.h"

namespace vantle_art {

namespace {

using vantle::sim::GifStream;

// Shown by viewers that ignore transparency: the field colour, so the figure still looks right.
constexpr GifStream::Colour kTransparentShown{vantle::kFieldColour.r, vantle::kFieldColour.g,
                                              vantle::kFieldColour.b};

// A picture as a GIF holds it: its colours, and each pixel's index among them.
struct Indexed {
  std::vector<GifStream::Colour> colours{kTransparentShown};
  std::vector<uint8_t> pixels;
};

// The colours in order of first appearance, scanning rows, so the bytes never depend on
// hashing; fully transparent pixels share index 0. Or what the picture has that a GIF would
// lose or blur.
std::variant<Indexed, QString> indexedPicture(const QImage& image, const QString& path) {
  Indexed indexed;
  std::map<QRgb, uint8_t> indexOf;
  indexed.pixels.reserve(size_t(image.width()) * size_t(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = row[x];
      uint8_t index = 0;
      if (qAlpha(c) == 255) {
        const auto [found, added] = indexOf.emplace(c, uint8_t(indexed.colours.size()));
        if (added) {
          if (indexed.colours.size() >= 256) {
            return QStringLiteral("%1: more than 255 colours").arg(path);
          }
          indexed.colours.push_back({uint8_t(qRed(c)), uint8_t(qGreen(c)), uint8_t(qBlue(c))});
        }
        index = found->second;
      } else if (qAlpha(c) != 0) {
        return QStringLiteral("%1: partly transparent pixel at %2,%3").arg(path).arg(x).arg(y);
      }
      indexed.pixels.push_back(index);
    }
  }
  return indexed;
}

}  // namespace

QString writeGif(const QImage& source, const QString& path) {
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  const std::variant<Indexed, QString> picture = indexedPicture(image, path);
  if (const QString* error = std::get_if<QString>(&picture)) {
    return *error;
  }
  const Indexed& shown = std::get<Indexed>(picture);
  QByteArray bytes;
  GifStream gif(
      [&bytes](std::span<const uint8_t> more) {
        bytes.append(reinterpret_cast<const char*>(more.data()), qsizetype(more.size()));
      },
      image.width(), image.height(), shown.colours);
  gif.image({{0, 0, image.width(), image.height()},
             shown.pixels,
             0,
             uint8_t{0},
             GifStream::Disposal::unspecified});
  gif.finish();
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
    return QStringLiteral("%1: cannot write").arg(path);
  }
  return {};
}

}  // namespace vantle_art
