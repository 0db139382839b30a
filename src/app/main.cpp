#include <QApplication>
#include <QIcon>
#include <iostream>

#include "app/display_check.h"
#include "app/message_box_service.h"
#include "app/splash_window.h"
#include "app/start_window.h"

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
  // The installed theme icon where there is one; the program's own copy where it runs uninstalled.
  QIcon ownIcon;
  for (const char* size : {"48x48", "256x256"}) {
    ownIcon.addFile(QStringLiteral(":/art/icons/hicolor/%1/apps/org.example.Vantle.png")
                        .arg(QLatin1String(size)));
  }
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.example.Vantle"), ownIcon));

  vantle::MessageBoxService messages;
  vantle::StartWindow start(messages, QCoreApplication::applicationDirPath());
  vantle::SplashWindow splash(start);
  splash.show();
  return app.exec();
}
