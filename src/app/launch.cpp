#include "app/launch.h"

#include "app/windows/start_window.h"

namespace vantle {

SplashWindow* launch(MessageService& messages, const PictureFolders& pictureFolders) {
  // The start window is built only when it is due, so nothing delays the splash.
  auto* splash = new SplashWindow(
      [&messages, pictureFolders] { (new StartWindow(messages, pictureFolders))->open(); });
  splash->show();
  return splash;
}

}  // namespace vantle
