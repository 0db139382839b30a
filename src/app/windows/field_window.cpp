#include "app/windows/field_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <exception>
#include <string_view>
#include <utility>

#include "app/field_view/field_widgets.h"
#include "app/looks/window_looks.h"
#include "app/looks/window_role.h"
#include "app/windows/fatal_error.h"
#include "app/windows/results_window.h"
#include "field/layout.h"

namespace vantle {

namespace {

int keyCode(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Up:
      return Match::kKeyUp;
    case Qt::Key_Down:
      return Match::kKeyDown;
    case Qt::Key_Left:
      return Match::kKeyLeft;
    case Qt::Key_Right:
      return Match::kKeyRight;
    default:
      return 0;
  }
}

QString layoutText(const char* name) {
  const std::string_view text = layoutRow(name).text;
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void follow(QTimer& timer, const Timer& flag) {
  // A timer that stays on keeps its rhythm; one switched on fires a full interval later.
  if (flag.Enabled && !timer.isActive()) {
    timer.start();
  } else if (!flag.Enabled && timer.isActive()) {
    timer.stop();
  }
}

}  // namespace

FieldWindow::FieldWindow(MessageService& messages, const PictureFolders& pictureFolders,
                         std::unique_ptr<RandomSource> random)
    : messages_(messages),
      pictures_(pictureFolders),
      random_(std::move(random)),
      field_(*this, *random_),
      match_(field_) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Form1"));
  readAsWindow(*this);
  setAttribute(Qt::WA_DeleteOnClose);
  resize(kNormalWindowSize);

  const FieldWidgets widgets = layOutField(*this, field_, pictures_);
  view_ = widgets.view;
  team1_ = widgets.team1;
  team2_ = widgets.team2;
  text1_ = widgets.text1;
  text1_->installEventFilter(this);
  scoreNotice_ = new SpokenNotice(this);
  // What a screen reader finds: the field, each score by the caption above it, and the box
  // that takes the keys by what the keys do.
  view_->setAccessibleName(QStringLiteral("The playing field"));
  team1_->setAccessibleName(layoutText("Label1"));
  team2_->setAccessibleName(layoutText("Label2"));
  text1_->setAccessibleName(QStringLiteral("Steer your seeker with the arrow keys"));
  // The scores as the boxes show them at the start, so that only a change is spoken.
  shownTeam1_ = team1_->text().toStdString();
  shownTeam2_ = team2_->text().toStdString();

  const std::array<std::pair<QTimer*, const char*>, 3> timers{
      {{&timer1_, "Timer1"}, {&timer2_, "Timer2"}, {&timer3_, "Timer3"}}};
  for (const auto& [timer, name] : timers) {
    timer->setObjectName(QString::fromLatin1(name));
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(Match::kPeriodMs);
  }
  connect(&timer1_, &QTimer::timeout, this, &FieldWindow::tick);
  connect(&timer2_, &QTimer::timeout, this, [this] { run([this] { match_.flightUp(); }); });
  connect(&timer3_, &QTimer::timeout, this, [this] { run([this] { match_.flightDown(); }); });

  match_.load();
  showChanges();
}

void FieldWindow::tick() {
  run([this] { match_.tick(); });
}

bool FieldWindow::event(QEvent* event) {
  // While the match runs, a repaint that Text1's caret or a score asks for waits for the next
  // tick, at most 50 ms: its paint then shows it with the field's changes, in one flush.
  if (event->type() == QEvent::UpdateRequest && !showing_ && timer1_.isActive()) {
    held_ = true;
    return true;
  }
  return QWidget::event(event);
}

bool FieldWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == text1_ && event->type() == QEvent::KeyPress) {
    const int code = keyCode(static_cast<QKeyEvent*>(event)->key());
    run([this, code] { match_.keyDown(code); });
  }
  // The text box goes on to handle every key as it always would.
  return QWidget::eventFilter(watched, event);
}

void FieldWindow::closeEvent(QCloseEvent* event) {
  closed_ = true;
  QWidget::closeEvent(event);
}

template <typename Event>
void FieldWindow::run(Event event) {
  try {
    event();
  } catch (const std::exception& error) {
    stopTimers();
    endWithError(messages_, *this, QString::fromUtf8(error.what()));
    return;
  }
  showChanges();
}

QString FieldWindow::showScores() {
  QString news;
  const auto show = [&news](const std::string& score, std::string& shown, QLineEdit& box) {
    if (score != shown) {
      shown = score;
      box.setText(QString::fromStdString(score));
      news = box.accessibleName() + QLatin1Char(' ') + box.text();
    }
  };
  show(field_.team1.Text, shownTeam1_, *team1_);
  show(field_.team2.Text, shownTeam2_, *team2_);
  return news;
}

void FieldWindow::showChanges() {
  // The focus stays on Text1, so a reader is told of a new score by a notice.
  const QString news = showScores();
  if (!news.isEmpty()) {
    scoreNotice_->say(news);
  }
  // Once the match is over no timer event can act, so none is left running.
  if (field_.matchOver()) {
    stopTimers();
  } else {
    follow(timer1_, field_.Timer1);
    follow(timer2_, field_.upFlight());
    follow(timer3_, field_.downFlight());
  }
  // A flight step usually follows the tick that started its timer by a fraction of a
  // millisecond: one repaint then shows both.
  for (const QTimer* timer : {&timer1_, &timer2_, &timer3_}) {
    if (timer->isActive() && timer->remainingTime() <= kSharedRepaintMs) {
      return;
    }
  }
  showing_ = true;
  view_->refresh();
  paintHeld();
  showing_ = false;
}

void FieldWindow::paintHeld() {
  if (held_) {
    held_ = false;
    QEvent request(QEvent::UpdateRequest);
    QWidget::event(&request);
  }
}

void FieldWindow::stopTimers() {
  timer1_.stop();
  timer2_.stop();
  timer3_.stop();
  paintHeld();
}

Picture FieldWindow::loadPicture(const std::string& fileName) {
  return pictures_.load(fileName);
}

void FieldWindow::showMessage(const std::string& text) {
  // The field stands still while the message is up, showing the moment that brought it.
  stopTimers();
  view_->refresh();
  messages_.show(*this, QString::fromStdString(text));
}

void FieldWindow::openResults() {
  // Closed under the catch message: the game ends there, as for any close.
  if (closed_) {
    return;
  }
  const QString catchNews = showScores();
  auto* results = new ResultsWindow(messages_, QString::fromStdString(field_.team1.Text),
                                    QString::fromStdString(field_.team2.Text));
  // Deleted by the event loop once the timer event that got here has returned.
  close();
  results->show();
  results->raise();
  results->activateWindow();
  // Told in the window that follows, since a reader finds nothing more of this one.
  results->say(catchNews);
}

}  // namespace vantle
