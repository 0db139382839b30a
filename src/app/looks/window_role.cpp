#include "app/looks/window_role.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace vantle {

namespace {

constexpr char kReadsAsWindow[] = "vantleReadsAsWindow";

QAccessibleInterface* accessibleWindow(const QString& className, QObject* object) {
  // The windows are plain widgets to Qt's meta-objects; the mark tells them from other widgets.
  if (className != QLatin1String("QWidget") || !object->property(kReadsAsWindow).toBool()) {
    return nullptr;
  }
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

}  // namespace

void readAsWindow(QWidget& window) {
  [[maybe_unused]] static const bool installed =
      (QAccessible::installFactory(accessibleWindow), true);
  window.setProperty(kReadsAsWindow, true);
}

}  // namespace vantle
