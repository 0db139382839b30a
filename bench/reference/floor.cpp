// The floor: an empty Qt Widgets window and nothing else, the least any window of the game costs.
#include "reference_app.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  reference::showAsAsked(window, "bench-floor");
  reference::quitAfterAsked(app);
  return app.exec();
}
