#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/destroyed_windows.h"
#include "app/desktop/display_check.h"
#include "app/desktop/gray_colours.h"
#include "app/desktop/qt_start.h"
#include "app/field_view/picture_folder.h"
#include "app/launch.h"
#include "app/looks/window_icon.h"
#include "app/windows/message_box_service.h"

namespace {

// The installed theme icon where there is one; the program's own copies where it runs
// uninstalled.
void setIcon() {
  const QString name = QStringLiteral(VANTLE_APP_ID);
  QApplication::setWindowIcon(QIcon::hasThemeIcon(name) ? QIcon::fromTheme(name)
                                                        : vantle::builtInWindowIcon());
}

}  // namespace

// The game writes to standard error through C's stdio: the first use of the C++ streams sets up
// their locales, about a third of a MiB of the program's memory for the rare line it writes.
int main(int argc, char* argv[]) {
  const vantle::PlatformChoice choice = vantle::choosePlatform(vantle::installedPlatforms());
  if (choice.platform.empty()) {
    std::fprintf(stderr, "%s\n", choice.problem.c_str());
    return 1;
  }
  // The game takes no command line: Qt sees only the program's name, the platform chosen and,
  // on an X screen of palette colours, the visual Qt can paint in.
  char name[] = "vantle";
  char platformOption[] = "-platform";
  char visualOption[] = "-visual";
  std::string platform = choice.platform;
  const xcb_visualid_t grayVisual = choice.grayVisual;
  std::string visualId = std::to_string(grayVisual);
  std::vector<char*> qtArgv{argc > 0 ? argv[0] : name, platformOption, platform.data()};
  if (grayVisual != XCB_NONE) {
    qtArgv.insert(qtArgv.end(), {visualOption, visualId.data()});
  }
  int qtArgc = int(qtArgv.size());
  qtArgv.push_back(nullptr);
  const std::unique_ptr<QApplication> app = vantle::startQt(qtArgc, qtArgv.data(), platform);
  vantle::GrayColours grayColours(grayVisual);
  if (grayVisual != XCB_NONE) {
    app->installEventFilter(&grayColours);
  }
  // The game is played with the keys: no box of it asks for an on-screen keyboard. Text1, the
  // field's key receiver, would ask on every key released, and on Wayland the compositor's
  // keyboard would cover the field.
  app->setAutoSipEnabled(false);
  if (QGuiApplication::primaryScreen() == nullptr) {
    std::fprintf(stderr, "vantle: cannot open a window: the %s platform offers no screen\n",
                 platform.c_str());
    return 1;
  }
  QGuiApplication::setDesktopFileName(QStringLiteral(VANTLE_APP_ID));
  vantle::DestroyedWindows destroyedWindows;
  app->installNativeEventFilter(&destroyedWindows);

  vantle::MessageBoxService messages;
  // Beside the program, in a build tree or a folder copied from one; share/games/vantle of the
  // prefix when installed.
  vantle::launch(messages, vantle::pictureFolders(QCoreApplication::applicationDirPath(),
                                                  QStringLiteral(VANTLE_PICTURES_FROM_PROGRAM)));
  // The icon theme is looked up once the splash is on its way; the splash shows no icon.
  QTimer::singleShot(0, setIcon);
  return app->exec();
}
