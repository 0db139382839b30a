#pragma once

#include "app/windows/message_service.h"

namespace vantle {

// Messages as the game shows them: a modal box, a dialog of the window that brought it.
class MessageBoxService : public MessageService {
 public:
  void show(QWidget& owner, const QString& text) override;
};

}  // namespace vantle
