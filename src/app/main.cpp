#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <iostream>

#include "app/display_check.h"
#include "app/launch.h"
#include "app/message_box_service.h"

namespace {

// The installed theme icon where there is one; the program's own copy where it runs uninstalled.
void setIcon() {
  QIcon ownIcon;
  for (const char* size : {"48x48", "256x256"}) {
    ownIcon.addFile(QStringLiteral(":/art/icons/hicolor/%1/apps/org.example.Vantle.png")
                        .arg(QLatin1String(size)));
  }
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.example.Vantle"), ownIcon));
}

}  // namespace

int main(int argc, char* argv[]) {
  if (const auto problem = vantle::missingDisplay()) {
    std::cerr << *problem << std::endl;
    return 1;
  }
  // The game takes no command line: Qt sees only the program's name.
  char name[] = "vantle";
  int qtArgc = 1;
  char* qtArgv[] = {argc > 0 ? argv[0] : name, nullptr};
  QApplication app(qtArgc, qtArgv);
  QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Vantle"));

  vantle::MessageBoxService messages;
  vantle::launch(messages, QCoreApplication::applicationDirPath());
  // The icon theme is looked up once the splash is on its way; the splash shows no icon.
  QTimer::singleShot(0, setIcon);
  return app.exec();
}
