#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

namespace vantle {

// A label that answers a click on itself, like a link without the underline. A screen reader
// finds it as a push button named by its text, which its press action clicks.
class ClickLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ClickLabel(const QString& text, QWidget* parent = nullptr);

  void click() { emit clicked(); }

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace vantle
