#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

namespace vantle {

// A label that answers a click on itself, like a link without the underline. A screen reader
// finds it as a push button named by its text, which its press action clicks. Tab reaches it,
// and Return, Enter or Space click it once it has the focus; a dotted frame in its window's text
// colour marks the focus, but only after a key has been pressed in its window, so a window worked
// with the mouse looks as it always did.
class ClickLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ClickLabel(const QString& text, QWidget* parent = nullptr);

  void click() { emit clicked(); }
  // Whether the focus mark shows.
  bool showsFocus() const;
  QSize sizeHint() const override;

 signals:
  void clicked();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace vantle
