#pragma once

#include <QString>

#include "app/windows/message_service.h"
#include "app/windows/splash_window.h"

namespace vantle {

// Shows the splash, which hands over to the start window when its count ends: the game as it
// begins. Each window deletes itself when closed.
SplashWindow* launch(MessageService& messages, const QString& pictureDirectory);

}  // namespace vantle
