#include "app/looks/click_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>

namespace vantle {

namespace {

class AccessibleClickLabel : public QAccessibleWidget {
 public:
  explicit AccessibleClickLabel(ClickLabel* label)
      : QAccessibleWidget(label, QAccessible::Button) {}

  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? label()->text() : QAccessibleWidget::text(kind);
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction()) {
      label()->click();
    }
  }

 private:
  ClickLabel* label() const { return static_cast<ClickLabel*>(widget()); }
};

QAccessibleInterface* accessibleClickLabel(const QString& className, QObject* object) {
  if (className != QLatin1String(ClickLabel::staticMetaObject.className())) {
    return nullptr;
  }
  return new AccessibleClickLabel(static_cast<ClickLabel*>(object));
}

}  // namespace

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  [[maybe_unused]] static const bool accessible =
      (QAccessible::installFactory(accessibleClickLabel), true);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  // A press that slides off the label before release is no click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    click();
  }
}

}  // namespace vantle
