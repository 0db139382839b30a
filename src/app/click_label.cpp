#include "app/click_label.h"

#include <QMouseEvent>

namespace vantle {

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  // A press that slides off the label before release is no click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit clicked();
  }
}

}  // namespace vantle
