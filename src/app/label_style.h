#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>

namespace vantle {

// Names a label and gives it its colour and font; labels stay transparent over their window.
void styleLabel(QLabel& label, const char* name, const QColor& colour, const QFont& font);

}  // namespace vantle
