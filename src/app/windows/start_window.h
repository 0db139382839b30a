#pragma once

#include <QString>
#include <QWidget>

#include "app/desktop/window_system.h"
#include "app/field_view/picture_folder.h"
#include "app/windows/message_service.h"

namespace vantle {

// The start window: the title, and "play" and "exit" on their panel. It deletes itself when
// closed.
class StartWindow : public QWidget {
 public:
  StartWindow(MessageService& messages, const PictureFolders& pictureFolders);

  void open() { openMaximized(*this); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Sets up a match in a new field window and hands over to it; a set-up that fails ends the
  // program.
  void play();

  MessageService& messages_;
  PictureFolders pictureFolders_;
};

}  // namespace vantle
