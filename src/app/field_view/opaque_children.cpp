#include "app/field_view/opaque_children.h"

#include <QChildEvent>
#include <QEvent>
#include <QImage>
#include <QRegion>
#include <QtMath>
#include <algorithm>

#include "app/field_view/field_pictures.h"

namespace vantle {

namespace {

// Where a widget shows the same pixels over black as over white, whatever lies beneath it
// shows nowhere: the region, in the widget's own pixels, where it paints opaque.
QRegion opaquePart(QWidget& widget, qreal density) {
  const QSize size = devicePixels(widget.size(), density);
  QImage overBlack(size, QImage::Format_ARGB32_Premultiplied);
  QImage overWhite(size, QImage::Format_ARGB32_Premultiplied);
  for (QImage* image : {&overBlack, &overWhite}) {
    image->setDevicePixelRatio(density);
    image->fill(image == &overBlack ? Qt::black : Qt::white);
    widget.render(image, QPoint(), QRegion(), QWidget::DrawChildren);
  }
  // A widget's pixel is opaque when every device pixel it touches is.
  const auto sameAt = [&](int x, int y) {
    for (int dy = qFloor(y * density); dy < std::min(qCeil((y + 1) * density), size.height());
         ++dy) {
      for (int dx = qFloor(x * density); dx < std::min(qCeil((x + 1) * density), size.width());
           ++dx) {
        if (overBlack.pixel(dx, dy) != overWhite.pixel(dx, dy)) {
          return false;
        }
      }
    }
    return true;
  };
  QRegion opaque;
  for (int y = 0; y < widget.height(); ++y) {
    for (int x = 0; x < widget.width();) {
      int end = x;
      while (end < widget.width() && sameAt(end, y)) {
        ++end;
      }
      if (end > x) {
        opaque += QRect(x, y, end - x, 1);
      }
      x = end + 1;
    }
  }
  return opaque;
}

}  // namespace

OpaqueChildren::OpaqueChildren(QWidget& widget) : QObject(&widget), widget_(widget) {
  widget_.installEventFilter(this);
}

std::span<const QRect> OpaqueChildren::parts() {
  measure();
  return parts_;
}

std::span<const QRect> OpaqueChildren::places() {
  measure();
  return places_;
}

void OpaqueChildren::measure() {
  if (!stale_) {
    return;
  }
  parts_.clear();
  places_.clear();
  for (QWidget* child : widget_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isVisible()) {
      places_.push_back(child->geometry());
      for (const QRect& part : opaquePart(*child, widget_.devicePixelRatioF())) {
        parts_.push_back(part.translated(child->pos()));
      }
    }
  }
  stale_ = false;
}

bool OpaqueChildren::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &widget_) {
    if ((event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) &&
        static_cast<QChildEvent*>(event)->child()->isWidgetType()) {
      if (event->type() == QEvent::ChildAdded) {
        static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
      }
      stale_ = true;
    }
    return false;
  }
  // Whatever may change where a child is opaque, or where it lies.
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::EnabledChange:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::ScreenChangeInternal:
      stale_ = true;
      break;
    default:
      break;
  }
  return false;
}

}  // namespace vantle
