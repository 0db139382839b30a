#include "app/looks/locked_text_box.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace vantle {

namespace {

// Its text, whole or in part, and no caret, selection or place of a letter to offer.
class AccessibleLockedTextBox : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit AccessibleLockedTextBox(LockedTextBox* box)
      : QAccessibleWidget(box, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) {
      return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    return state;
  }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Value ? box()->text() : QAccessibleWidget::text(kind);
  }

  QString text(int startOffset, int endOffset) const override {
    return box()->text().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return int(box()->text().size()); }
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  void selection(int, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
  }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    return {};
  }

 private:
  LockedTextBox* box() const { return static_cast<LockedTextBox*>(widget()); }
};

QAccessibleInterface* accessibleLockedTextBox(const QString& className, QObject* object) {
  if (className != QLatin1String(LockedTextBox::staticMetaObject.className())) {
    return nullptr;
  }
  return new AccessibleLockedTextBox(static_cast<LockedTextBox*>(object));
}

}  // namespace

LockedTextBox::LockedTextBox(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
  [[maybe_unused]] static const bool accessible =
      (QAccessible::installFactory(accessibleLockedTextBox), true);
  setEnabled(false);
  setReadOnly(true);
  setFocusPolicy(Qt::NoFocus);
}

}  // namespace vantle
