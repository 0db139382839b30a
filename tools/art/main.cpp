// vantle-art: draws every picture the game ships into one directory.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <array>
#include <cstdio>

#include "field/pictures.h"
#include "gif_writer.h"
#include "icon.h"
#include "splash.h"
#include "sprites.h"

using namespace vantle_art;
using vantle::PictureFile;

namespace {

// Passes on the outcome as a bool: an empty string, which writeGif returns on success, counts as
// true, and other text is printed and counts as false.
bool report(const QString& error) {
  if (!error.isEmpty()) {
    std::fprintf(stderr, "vantle-art: %s\n", qPrintable(error));
    return false;
  }
  return true;
}

// A picture is written only at the size art/pictures.txt gives it, which the game and the
// simulator take its size from.
bool sized(const PictureFile& file, const QImage& image) {
  if (image.size() != QSize(file.widthPx, file.heightPx)) {
    return report(QStringLiteral("%1: drawn %2 x %3, but art/pictures.txt gives %4 x %5")
                      .arg(file.name)
                      .arg(image.width())
                      .arg(image.height())
                      .arg(file.widthPx)
                      .arg(file.heightPx));
  }
  return true;
}

bool saveGif(const QDir& out, const PictureFile& file, const QImage& image) {
  // The size check comes first and stops the rest, so a picture of the wrong size is never
  // written.
  return sized(file, image) && report(writeGif(image, out.filePath(file.name)));
}

bool savePng(const QDir& out, const QString& name, const QImage& image) {
  const QString path = out.filePath(name);
  // The icons lie several directories deep, so the parents are made first; mkpath also succeeds
  // when they already exist.
  if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !image.save(path, "PNG")) {
    return report(QStringLiteral("%1: cannot write").arg(path));
  }
  return true;
}

// For pictures with a listed size; the icons have none and go straight to the overload above.
bool savePng(const QDir& out, const PictureFile& file, const QImage& image) {
  return sized(file, image) && savePng(out, QString::fromLatin1(file.name), image);
}

bool saveText(const QDir& out, const QString& name, const QByteArray& text) {
  const QString path = out.filePath(name);
  QFile file(path);
  if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly) ||
      file.write(text) != text.size()) {
    return report(QStringLiteral("%1: cannot write").arg(path));
  }
  return true;
}

// A team's four pictures: up, down, left, right.
bool saveFigures(const QDir& out, const std::array<PictureFile, 4>& files, Team team) {
  // One drawing serves all four directions: down is its mirror image, left and right are quarter
  // turns.
  const QImage up = figureUp(team);
  bool ok = saveGif(out, files[0], up);
  // The save stands before ok, so it runs even after an earlier failure and a single run reports
  // every picture that fails. The calls in main keep the same order.
  ok = saveGif(out, files[1], flipVertically(up)) && ok;
  ok = saveGif(out, files[2], turnAnticlockwise(up)) && ok;
  ok = saveGif(out, files[3], turnClockwise(up)) && ok;
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // Fonts need a GUI application, and the generator must run where there is no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: vantle-art OUTPUT_DIRECTORY APP_ID\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  // The icons are named by the application id, which the build passes.
  const QString appId = QString::fromLocal8Bit(argv[2]);
  if (!QDir().mkpath(out.absolutePath())) {
    report(QStringLiteral("%1: cannot create").arg(out.absolutePath()));
    return 1;
  }

  using namespace vantle::pictures;
  bool ok = saveFigures(out, {team1Up, team1Down, team1Left, team1Right}, Team::Red);
  ok = saveFigures(out, {team2Up, team2Down, team2Left, team2Right}, Team::Yellow) && ok;
  ok = saveGif(out, darkBall, krobberBall()) && ok;
  ok = saveGif(out, redBall, pombelBall()) && ok;
  ok = saveGif(out, goldBall, glispBall()) && ok;
  ok = savePng(out, splash, splashPicture()) && ok;
  // Panels and task switchers ask for the small sizes, software centres for the large.
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString name = QStringLiteral("icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(appId);
    ok = savePng(out, name, iconPicture(size)) && ok;
  }
  ok = saveText(out, QStringLiteral("icons/hicolor/scalable/apps/%1.svg").arg(appId), iconSvg()) &&
       ok;
  return ok ? 0 : 1;
}
