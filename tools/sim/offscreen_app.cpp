#include "offscreen_app.h"

#include <stdexcept>

namespace vantle::sim {

OffscreenApplication::OffscreenApplication() {
  if (QCoreApplication::instance() == nullptr) {
    app_.emplace(argc_, argv_);
    // The text box that takes the keys shows its caret without blinking, so that the same
    // match always gives the same pictures.
    QApplication::setCursorFlashTime(0);
  } else if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    throw std::logic_error("vantle-sim: the pictures of the field need a QApplication");
  }
}

}  // namespace vantle::sim
