#pragma once

#include <QLineEdit>
#include <QString>
#include <QWidget>

namespace vantle {

// A text box the user can neither focus nor edit: drawn as a disabled box, and found by a
// screen reader as read-only text, which it never offers to edit. (Qt's own reading of a
// read-only box still calls it editable.)
class LockedTextBox : public QLineEdit {
  Q_OBJECT

 public:
  LockedTextBox(const QString& text, QWidget* parent);
};

}  // namespace vantle
