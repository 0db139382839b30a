// vantle-art: draws every picture the game ships into one directory.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdio>

#include "gif_writer.h"
#include "icon.h"
#include "splash.h"
#include "sprites.h"

using namespace vantle_art;

namespace {

bool report(const QString& error) {
  if (!error.isEmpty()) {
    std::fprintf(stderr, "vantle-art: %s\n", qPrintable(error));
    return false;
  }
  return true;
}

bool saveGif(const QDir& out, const QString& name, const QImage& image) {
  return report(writeGif(image, out.filePath(name)));
}

bool savePng(const QDir& out, const QString& name, const QImage& image) {
  const QString path = out.filePath(name);
  if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !image.save(path, "PNG")) {
    return report(QStringLiteral("%1: cannot write").arg(path));
  }
  return true;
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

bool saveFigures(const QDir& out, const QString& prefix, Team team) {
  const QImage up = figureUp(team);
  bool ok = saveGif(out, prefix + "up.gif", up);
  ok = saveGif(out, prefix + "down.gif", flipVertically(up)) && ok;
  ok = saveGif(out, prefix + "left.gif", turnAnticlockwise(up)) && ok;
  ok = saveGif(out, prefix + "right.gif", turnClockwise(up)) && ok;
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // Fonts need a GUI application, and the generator must run where there is no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: vantle-art OUTPUT_DIRECTORY\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(out.absolutePath())) {
    report(QStringLiteral("%1: cannot create").arg(out.absolutePath()));
    return 1;
  }

  bool ok = saveFigures(out, "player1", Team::Red);
  ok = saveFigures(out, "player2", Team::Yellow) && ok;
  ok = saveGif(out, "krobber.gif", krobberBall()) && ok;
  ok = saveGif(out, "pombel.gif", pombelBall()) && ok;
  ok = saveGif(out, "glisp.gif", glispBall()) && ok;
  ok = savePng(out, "splash.png", splashPicture()) && ok;
  for (int size : {48, 64, 128, 256}) {
    const QString name =
        QStringLiteral("icons/hicolor/%1x%1/apps/org.example.Vantle.png").arg(size);
    ok = savePng(out, name, iconPicture(size)) && ok;
  }
  ok = saveText(out, "icons/hicolor/scalable/apps/org.example.Vantle.svg", iconSvg()) && ok;
  return ok ? 0 : 1;
}
