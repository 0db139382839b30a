#pragma once

#include "app/field_view/picture_folder.h"
#include "app/windows/message_service.h"
#include "app/windows/splash_window.h"

namespace vantle {

// Shows the splash, which hands over to the start window when its count ends: the game as it
// begins. Each window deletes itself when closed.
SplashWindow* launch(MessageService& messages, const PictureFolders& pictureFolders);

}  // namespace vantle
