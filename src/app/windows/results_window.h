#pragma once

#include <QString>
#include <QWidget>

#include "app/windows/message_service.h"

namespace vantle {

// The results: both scores as the match left them, and the verdict they give.
class ResultsWindow : public QWidget {
 public:
  ResultsWindow(MessageService& messages, const QString& userScore, const QString& opponentScore);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void finish();

  MessageService& messages_;
};

}  // namespace vantle
