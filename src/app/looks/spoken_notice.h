#pragma once

#include <QString>
#include <QWidget>

namespace vantle {

// A part of a window that shows nothing and that a screen reader speaks each time it says
// something, without the focus moving: it reads as a notification, which appears with its text
// as its name. Qt 6.4 offers no announcement event and no live-region attributes; a notice
// coming into view is what a reader speaks of an object away from the focus.
class SpokenNotice : public QWidget {
  Q_OBJECT

 public:
  explicit SpokenNotice(QWidget* parent);

  void say(const QString& text);
};

}  // namespace vantle
