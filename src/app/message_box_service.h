#pragma once

#include "app/message_service.h"

namespace vantle {

// Messages as the game shows them: a modal box over the active window.
class MessageBoxService : public MessageService {
 public:
  void show(const QString& text) override;
};

}  // namespace vantle
