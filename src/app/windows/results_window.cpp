#include "app/windows/results_window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPen>
#include <string_view>

#include "app/desktop/window_system.h"
#include "app/looks/fonts.h"
#include "app/looks/label_style.h"
#include "app/looks/twips.h"
#include "app/looks/window_background.h"
#include "app/looks/window_looks.h"
#include "app/looks/window_role.h"
#include "app/looks/wrapping_button.h"
#include "match/verdict.h"

namespace vantle {

namespace {

const QColor kFrameColour(192, 192, 0);

QLineEdit* addScoreBox(QWidget* window, const char* name, const QString& text, const QRect& place) {
  auto* box = new QLineEdit(text, window);
  box->setObjectName(QString::fromLatin1(name));
  box->setFont(sansFont(18));
  box->setGeometry(place);
  return box;
}

}  // namespace

ResultsWindow::ResultsWindow(MessageService& messages, const QString& userScore,
                             const QString& opponentScore)
    : messages_(messages) {
  setObjectName(QStringLiteral("frmGameOver"));
  setWindowTitle(kProgramTitle);
  readAsWindow(*this);
  setAttribute(Qt::WA_DeleteOnClose);
  fillBackground(*this, kWindowRed);
  resize(650, 548);
  centreOnScreen(*this);

  // Children are made back to front, so the later ones lie on top where they overlap.
  const QFont heading = condensedFont(21.75);
  const QColor white(255, 255, 255);
  const auto layout = LabelBox::layout;
  addLabel(*this, "Label1", QStringLiteral("T h e   R e s u l t s : "),
           twipsRect(360, 240, 8775, 735), layout, white, heading);
  QLabel* userCaption = addLabel(*this, "Label2", QStringLiteral("Your Team:"),
                                 twipsRect(360, 1560, 2535, 735), layout, white, heading);
  QLabel* opponentCaption = addLabel(*this, "Label3", QStringLiteral("Opponent Team:"),
                                     twipsRect(5760, 1560, 3615, 735), layout, white, heading);

  const QFont verdictFont = condensedFont(36, true);
  const auto verdictLabel = [&](const char* name, Verdict verdict, const QRect& box,
                                const QColor& colour) {
    const std::string_view text = verdictText(verdict);
    return addLabel(*this, name, QString::fromUtf8(text.data(), qsizetype(text.size())), box,
                    LabelBox::fitsText, colour, verdictFont);
  };
  QLabel* win = verdictLabel("win", Verdict::win, twipsRect(3000, 3600, 3975, 885), white);
  QLabel* lose =
      verdictLabel("lose", Verdict::lose, twipsRect(3480, 3600, 2880, 885), QColor(128, 0, 0));
  QLabel* tie =
      verdictLabel("Label4", Verdict::tie, twipsRect(3480, 3600, 3060, 885), QColor(0, 192, 192));

  QLineEdit* user = addScoreBox(this, "Text1", userScore, twipsRect(360, 2160, 3615, 615));
  QLineEdit* opponent = addScoreBox(this, "Text2", opponentScore, twipsRect(5760, 2160, 3615, 615));
  // A screen reader names each box by its caption.
  userCaption->setBuddy(user);
  opponentCaption->setBuddy(opponent);

  auto* button = new WrappingButton(QStringLiteral("Click to Continue"), this);
  button->setObjectName(QStringLiteral("Command1"));
  button->setFont(sansFont(13.5));
  button->setGeometry(twipsRect(3840, 5880, 1935, 1095));
  connect(button, &QPushButton::clicked, this, &ResultsWindow::finish);

  const Verdict verdict = decideVerdict(user->text().toStdString(), opponent->text().toStdString());
  win->setVisible(verdict == Verdict::win);
  lose->setVisible(verdict == Verdict::lose);
  tie->setVisible(verdict == Verdict::tie);
  notice_ = new SpokenNotice(this);
}

void ResultsWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(kFrameColour, 3));
  painter.drawRect(QRectF(pixels(120), pixels(120), pixels(9600 - 120), pixels(8040 - 120)));
}

void ResultsWindow::finish() {
  messages_.show(
      *this,
      QStringLiteral(
          "Thank you for playing the Vantle demo! A larger edition is on its way, with more of "
          "everything: more teams, more fields and whole seasons to play through. Watch "
          "vantle.example.org for news of it."));
  QApplication::closeAllWindows();
}

}  // namespace vantle
