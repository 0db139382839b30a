#include <QByteArray>
#include <QImage>
#include <QtGlobal>
#include <cstddef>
#include <cstdint>

#include "app/field_view/picture_store.h"

// Arbitrary bytes through the decoding each picture file of the game goes through once read.
// A refusal is an answer; a crash, a sanitizer report or a picture past the limit is a find.

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Qt's decoder warns about every broken input; the fuzzer's own report is what matters here.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  try {
    const QImage image = vantle::decodePicture(bytes, "fuzz.gif");
    if (image.isNull() || image.width() > vantle::kMaxPictureSide ||
        image.height() > vantle::kMaxPictureSide) {
      __builtin_trap();
    }
  } catch (const vantle::PictureLoadError&) {
  }
  return 0;
}
