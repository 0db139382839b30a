#pragma once

#include <QLabel>

namespace vantle {

// A label that answers a click on itself, like a link without the underline.
class ClickLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace vantle
