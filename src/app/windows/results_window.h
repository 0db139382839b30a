#pragma once

#include <QString>
#include <QWidget>

#include "app/looks/spoken_notice.h"
#include "app/windows/message_service.h"

namespace vantle {

// The results: both scores as the match left them, and the verdict they give.
class ResultsWindow : public QWidget {
 public:
  ResultsWindow(MessageService& messages, const QString& userScore, const QString& opponentScore);

  // Has a screen reader speak the points that ended the match, whatever has the focus.
  void say(const QString& news) { notice_->say(news); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void finish();

  MessageService& messages_;
  SpokenNotice* notice_;
};

}  // namespace vantle
