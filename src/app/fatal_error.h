#pragma once

#include <QString>

#include "app/message_service.h"

namespace vantle {

// Ends the program with a failure status once the user has read why: the reason goes to
// standard error and into a message, then the event loop stops.
void endWithError(MessageService& messages, const QString& reason);

}  // namespace vantle
