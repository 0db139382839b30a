#include "app/looks/spoken_notice.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace vantle {

namespace {

QAccessibleInterface* accessibleNotice(const QString& className, QObject* object) {
  if (className != QLatin1String(SpokenNotice::staticMetaObject.className())) {
    return nullptr;
  }
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
}

}  // namespace

SpokenNotice::SpokenNotice(QWidget* parent) : QWidget(parent) {
  [[maybe_unused]] static const bool accessible =
      (QAccessible::installFactory(accessibleNotice), true);
  // No size, so it paints nothing and hides nothing of the window.
  setGeometry(0, 0, 0, 0);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
}

void SpokenNotice::say(const QString& text) {
  // Gone and back with the new text: each notice appears anew, and appearing is what is spoken.
  hide();
  setAccessibleName(text);
  show();
}

}  // namespace vantle
