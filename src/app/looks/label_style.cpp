#include "app/looks/label_style.h"

#include <QPalette>

namespace vantle {

void styleLabel(QLabel& label, const char* name, const QColor& colour, const QFont& font) {
  label.setObjectName(QString::fromLatin1(name));
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, colour);
  label.setPalette(palette);
  label.setFont(font);
  label.setAutoFillBackground(false);
  label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

}  // namespace vantle
