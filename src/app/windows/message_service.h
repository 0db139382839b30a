#pragma once

#include <QString>

class QWidget;

namespace vantle {

// The program's modal messages: one OK button, the program's title. Tests record them instead.
class MessageService {
 public:
  virtual ~MessageService() = default;
  // Shows the message as a dialog of the window that brought it (the box a compositor keeps with
  // that window and places over it); returns when the message has been closed.
  virtual void show(QWidget& owner, const QString& text) = 0;
};

}  // namespace vantle
