#pragma once

#include <QString>

namespace vantle {

// The program's modal messages: one OK button, the program's title. Tests record them instead.
class MessageService {
 public:
  virtual ~MessageService() = default;
  // Returns when the message has been closed.
  virtual void show(const QString& text) = 0;
};

}  // namespace vantle
