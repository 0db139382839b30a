#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace vantle {

// A window's own background colour, filled behind its children.
inline void fillBackground(QWidget& window, const QColor& colour) {
  QPalette background = window.palette();
  background.setColor(QPalette::Window, colour);
  window.setPalette(background);
  window.setAutoFillBackground(true);
}

}  // namespace vantle
