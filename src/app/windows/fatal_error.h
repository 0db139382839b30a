#pragma once

#include <QString>
#include <QWidget>

#include "app/windows/message_service.h"

namespace vantle {

// Ends the program with a failure status once the user has read why: the reason goes to
// standard error and into a message over the window where it happened, then the event loop stops.
void endWithError(MessageService& messages, QWidget& owner, const QString& reason);

}  // namespace vantle
