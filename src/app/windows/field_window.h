#pragma once

#include <QLineEdit>
#include <QString>
#include <QTimer>
#include <array>
#include <memory>
#include <string>

#include "app/field_view/field_view.h"
#include "app/field_view/picture_store.h"
#include "app/looks/spoken_notice.h"
#include "app/windows/message_service.h"
#include "field/field.h"
#include "match/match.h"
#include "platform/random_source.h"
#include "platform/services.h"

namespace vantle {

// The field window: runs one match, hands the core its timer events and key presses, and shows
// what each of them changed. Construction is the match's set-up and throws when a picture of
// its folders cannot be loaded. The match draws from the random source it is given.
class FieldWindow : public QWidget, private Services {
 public:
  FieldWindow(MessageService& messages, const PictureFolders& pictureFolders,
              std::unique_ptr<RandomSource> random);

  Field& field() { return field_; }

  // A timer event due this soon brings its own repaint, which shows the changes before it too.
  static constexpr int kSharedRepaintMs = 2;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  Picture loadPicture(const std::string& fileName) override;
  void showMessage(const std::string& text) override;
  void openResults() override;

  // Hands one event to the core, then brings timers, scores and picture up to date with it.
  // Timer1's event: one tick of the match.
  void tick();
  template <typename Event>
  void run(Event event);
  void showChanges();
  // Brings the score boxes up to the field's scores; returns what a reader is to be told of a
  // change, "Your Team: 10", or nothing when none changed.
  QString showScores();
  // Paints what the window's own widgets asked to repaint and the view's refresh did not.
  void paintHeld();
  void stopTimers();

  MessageService& messages_;
  PictureStore pictures_;
  std::unique_ptr<RandomSource> random_;
  Field field_;
  Match match_;
  FieldView* view_;
  QLineEdit* team1_;
  QLineEdit* team2_;
  QLineEdit* text1_;
  SpokenNotice* scoreNotice_;
  QTimer timer1_{this}, timer2_{this}, timer3_{this};
  std::string shownTeam1_, shownTeam2_;
  bool showing_ = false;  // within showChanges, whose repaint paints the whole window's changes
  bool held_ = false;     // a repaint asked for is waiting for the next tick's
  bool closed_ = false;   // closed by the user or the window system: the game is ending
};

}  // namespace vantle
