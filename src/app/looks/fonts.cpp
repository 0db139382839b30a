#include "app/looks/fonts.h"

#include <QString>

namespace vantle {

namespace {

QFont font(const QString& family, double points, bool bold) {
  QFont font(family);
  font.setPixelSize(qRound(points * 96 / 72));
  font.setBold(bold);
  return font;
}

}  // namespace

QFont sansFont(double points, bool bold) {
  return font(QStringLiteral("Liberation Sans"), points, bold);
}

QFont condensedFont(double points, bool bold) {
  return font(QStringLiteral("Liberation Sans Narrow"), points, bold);
}

}  // namespace vantle
