#pragma once

#include <QFont>

namespace vantle {

// The windows' two faces, sized in points at 96 dots per inch so every layout keeps its pixels.
// A plain sans for buttons, boxes and most labels.
QFont sansFont(double points, bool bold = false);
// A condensed sans for titles and results.
QFont condensedFont(double points, bool bold = false);

}  // namespace vantle
