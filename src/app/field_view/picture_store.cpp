#include "app/field_view/picture_store.h"

#include <QBuffer>
#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSize>
#include <algorithm>
#include <span>

#include "app/looks/built_in_art.h"

namespace vantle {

namespace {

// Room for an animation of the largest pictures allowed; reading more would only fill memory.
constexpr qint64 kMaxFileBytes = qint64(64) << 20;
// What Qt may allocate for one decoded picture, in MiB: the largest allowed at four bytes a pixel.
constexpr int kAllocationLimitMiB = kMaxPictureSide * kMaxPictureSide * 4 >> 20;

[[noreturn]] void refuse(const std::string& fileName, const std::string& cause) {
  throw PictureLoadError(fileName + ": " + cause);
}

// What a GIF's blocks tell up to the end of its first frame's data, read without decoding.
struct GifOutline {
  // Qt shows a frame cut off in its middle as if it were whole, so the cut is found here.
  enum { whole, cut, missing } firstFrame = cut;
  QSize screen;  // the canvas Qt paints the first frame on
  QSize frame;
};

GifOutline outline(QByteArrayView gif) {
  GifOutline found;
  const auto byte = [gif](qsizetype at) { return quint8(gif[at]); };
  const auto size = [&](qsizetype at) {
    return QSize(byte(at) | byte(at + 1) << 8, byte(at + 2) | byte(at + 3) << 8);
  };
  // The size of the colour table that a block's flags announce.
  const auto tableSize = [](quint8 flags) {
    return (flags & 0x80) != 0 ? 3 << ((flags & 7) + 1) : 0;
  };
  qsizetype at = 0;
  // Data comes in sub-blocks, each a length byte and that many bytes, ended by a length of 0.
  const auto skipSubBlocks = [&] {
    while (at < gif.size()) {
      const quint8 length = byte(at++);
      if (length == 0) {
        return true;
      }
      at += length;
    }
    return false;
  };

  constexpr qsizetype kScreenEnd = 13;  // the signature and the logical screen
  if (gif.size() < kScreenEnd) {
    return found;
  }
  found.screen = size(6);
  at = kScreenEnd + tableSize(byte(10));
  while (at < gif.size()) {
    switch (byte(at++)) {
      case 0x21:  // an extension: its label, then its data
        ++at;
        if (!skipSubBlocks()) {
          return found;
        }
        break;
      case 0x2C:  // the first frame: place, size and flags, colour table, code size, data
        if (at + 9 > gif.size()) {
          return found;
        }
        found.frame = size(at + 4);
        at += 9 + tableSize(byte(at + 8)) + 1;
        if (skipSubBlocks()) {
          found.firstFrame = GifOutline::whole;
        }
        return found;
      default:  // the trailer, or a byte that starts no block
        found.firstFrame = GifOutline::missing;
        return found;
    }
  }
  return found;
}

}  // namespace

QImage decodePicture(const QByteArray& bytes, const std::string& fileName) {
  if (bytes.isEmpty()) {
    refuse(fileName, "empty file");
  }
  if (!bytes.startsWith("GIF87a") && !bytes.startsWith("GIF89a")) {
    refuse(fileName, "not a GIF picture");
  }
  const GifOutline gif = outline(bytes);
  if (gif.firstFrame == GifOutline::cut) {
    refuse(fileName, "truncated");
  }
  if (gif.firstFrame == GifOutline::missing) {
    refuse(fileName, "not a picture");
  }

  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  // Only the GIF decoder: whatever other image plugins a machine has never see these files.
  QImageReader reader(&buffer, "gif");
  // The header's sizes and the one Qt derives from them (it guesses when they disagree) are all
  // checked before anything is allocated.
  for (const QSize size : {gif.screen, gif.frame, reader.size()}) {
    if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide) {
      refuse(fileName, "picture too large (" + std::to_string(size.width()) + " × " +
                           std::to_string(size.height()) + ")");
    }
  }
  QImageReader::setAllocationLimit(kAllocationLimitMiB);
  const QImage image = reader.read();
  if (image.isNull()) {
    refuse(fileName, "not a picture");
  }
  return image;
}

PictureStore::PictureStore(const PictureFolders& folders) : folders_(folders) {
  pixmaps_.emplace_back();
  for (const PictureFile& art : std::span(kLayoutArt).subspan(1)) {
    QFile file(builtIn(art));
    file.open(QIODevice::ReadOnly);
    // Kept as files read, so a figure's picture loaded from the folder that is the same file
    // shares the layout's pixels.
    const QByteArray bytes = file.readAll();
    files_.push_back({bytes, QPixmap::fromImage(decodePicture(bytes, art.name))});
    pixmaps_.push_back(files_.back().pixmap);
  }
}

Picture PictureStore::load(const std::string& fileName) {
  const QString path = folders_.find(QString::fromStdString(fileName));
  if (path.isEmpty()) {
    refuse(fileName, "not found in " + folders_.named().toStdString());
  }
  const QFileInfo info(path);
  if (info.isDir()) {
    refuse(fileName, "a directory");
  }
  if (!info.isFile()) {
    refuse(fileName, "not a regular file");
  }
  // Root could read it anyway, but a file that lets no one read it is not meant to be used.
  if (!(info.permissions() & (QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther))) {
    refuse(fileName, "not readable");
  }
  if (info.size() > kMaxFileBytes) {
    refuse(fileName, "file too large");
  }
  QFile file(info.filePath());
  if (!file.open(QIODevice::ReadOnly)) {
    refuse(fileName, "not readable");
  }
  const QByteArray bytes = file.readAll();
  // Every figure of a team loads the same files: a file read before shares its pixels.
  const auto before = std::find_if(files_.begin(), files_.end(),
                                   [&bytes](const LoadedFile& f) { return f.bytes == bytes; });
  if (before != files_.end()) {
    pixmaps_.push_back(before->pixmap);
  } else {
    // Converted once here to the screen's own format, so painting a frame only copies pixels.
    files_.push_back({bytes, QPixmap::fromImage(decodePicture(bytes, fileName))});
    pixmaps_.push_back(files_.back().pixmap);
  }
  return {int(pixmaps_.size() - 1), pixmaps_.back().width(), pixmaps_.back().height()};
}

}  // namespace vantle
