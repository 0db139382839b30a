#pragma once

#include <QObject>
#include <QRect>
#include <QWidget>
#include <span>
#include <vector>

namespace vantle {

// The parts of a widget's child widgets that they paint opaque, in the widget's pixels: whatever
// lies beneath them shows nowhere there. Measured again only after something that may change
// them happened to a child.
class OpaqueChildren : public QObject {
 public:
  explicit OpaqueChildren(QWidget& widget);

  std::span<const QRect> parts();
  // Where the visible children lie, measured with their parts.
  std::span<const QRect> places();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& widget_;
  void measure();

  std::vector<QRect> parts_;
  std::vector<QRect> places_;
  bool stale_ = true;
};

}  // namespace vantle
