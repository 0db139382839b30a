#include "app/desktop/qt_start.h"

#include <cstdio>
#include <cstdlib>

namespace vantle {

namespace {

QtMessageHandler qtHandler = nullptr;
const std::string* starting = nullptr;

// Qt's fatal message is the last before its abort; what Qt says before it still goes out as Qt's.
void duringStart(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "vantle: cannot open a window: Qt could not start the %s platform\n",
                 starting->c_str());
    std::_Exit(1);
  }
  qtHandler(type, context, message);
}

}  // namespace

std::unique_ptr<QApplication> startQt(int& argc, char** argv, const std::string& platform) {
  starting = &platform;
  qtHandler = qInstallMessageHandler(duringStart);
  auto application = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(qtHandler);
  return application;
}

}  // namespace vantle
