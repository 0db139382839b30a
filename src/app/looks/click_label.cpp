#include "app/looks/click_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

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
  // Tab only: a click neither takes the focus nor shows it.
  setFocusPolicy(Qt::TabFocus);
}

QSize ClickLabel::sizeHint() const {
  // Qt lays out the text of a label that can take the focus in a text document, a pixel taller
  // than a plain label's; this one measures its text as a plain label does, so that taking the
  // focus changes nothing of its place.
  const QMargins margins = contentsMargins();
  return fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), int(alignment()), text()).size() +
         QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

bool ClickLabel::showsFocus() const {
  // Qt marks a window whose focus the keyboard has moved; any other key marks it here.
  return hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

bool ClickLabel::event(QEvent* event) {
  // Before Qt takes Tab to move the focus, which it does without a key press event.
  if (event->type() == QEvent::KeyPress && !window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
    window()->setAttribute(Qt::WA_KeyboardFocusChange);
    update();
  }
  return QLabel::event(event);
}

void ClickLabel::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      // A key held down clicks once.
      if (!event->isAutoRepeat()) {
        click();
      }
      return;
    default:
      QLabel::keyPressEvent(event);
  }
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  // A press that slides off the label before release is no click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    click();
  }
}

void ClickLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (showsFocus()) {
    QPainter painter(this);
    // In its window's text colour, which stands out where the text's own may not.
    painter.setPen(QPen(window()->palette().color(QPalette::WindowText), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

}  // namespace vantle
