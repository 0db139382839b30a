#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <array>
#include <random>

#include "app/windows/field_window.h"
#include "players/player_seeker.h"
#include "shell_test.h"

namespace vantle {
namespace {

constexpr int kEvents = 200000;

// One field window after another, each until its match ends, fed with what a restless user and
// the window's own timers could send it.
class KeyFuzzTest : public testing::ShellTest {
 protected:
  void openField() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->objectName() == "frmGameOver") {
        delete window;
      }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Each match from a seed of the test's own sequence: other matches, the same on every run.
    form1 = new FieldWindow(messages, QCoreApplication::applicationDirPath(),
                            testing::pinnedRandom(random()));
    form1->showMaximized();
    text1 = form1->findChild<QLineEdit*>("Text1");
    steered = false;
  }

  // Draws from the test's own generator: the same sequence of events on every run.
  unsigned draw(unsigned below) { return unsigned(random() % below); }

  void pressKey() {
    constexpr std::array<Qt::Key, 4> kArrows{Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};
    constexpr std::array<Qt::Key, 12> kOthers{Qt::Key_Home,   Qt::Key_End,   Qt::Key_Backspace,
                                              Qt::Key_Delete, Qt::Key_Tab,   Qt::Key_Return,
                                              Qt::Key_Escape, Qt::Key_Space, Qt::Key_PageUp,
                                              Qt::Key_Insert, Qt::Key_Shift, Qt::Key_Control};
    constexpr std::array<Qt::KeyboardModifier, 5> kModifiers{Qt::ShiftModifier, Qt::ControlModifier,
                                                             Qt::AltModifier, Qt::MetaModifier,
                                                             Qt::KeypadModifier};

    Qt::KeyboardModifiers modifiers;
    for (const Qt::KeyboardModifier modifier : kModifiers) {
      if (draw(3) == 0) {
        modifiers |= modifier;
      }
    }
    int key = 0;
    QString text;
    switch (draw(4)) {
      case 0:
      case 1:
        key = kArrows[draw(kArrows.size())];
        steered = true;
        break;
      case 2: {
        const unsigned letter = draw(26);
        key = Qt::Key_A + int(letter);
        text = QChar(char((modifiers & Qt::ShiftModifier ? 'A' : 'a') + letter));
        break;
      }
      default:
        key = draw(2) == 0 ? Qt::Key_F1 + int(draw(35)) : kOthers[draw(kOthers.size())];
        break;
    }
    const bool autoRepeat = draw(3) == 0;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text, autoRepeat);
    QApplication::sendEvent(text1, &press);
    if (!autoRepeat) {
      QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
      QApplication::sendEvent(text1, &release);
    }
    // Long text only slows the box down; what it holds plays no part in the match.
    if (text1->text().size() > 64) {
      text1->clear();
    }
  }

  // A timeout of one of the field window's timers, as the event loop would deliver it: only
  // from a timer that runs.
  void fireTimer() {
    constexpr std::array<const char*, 3> kTimers{"Timer1", "Timer2", "Timer3"};
    QTimer* timer = form1->findChild<QTimer*>(kTimers[draw(2) == 0 ? 0 : 1 + draw(2)]);
    if (timer->isActive()) {
      QMetaObject::invokeMethod(timer, "timeout");
    }
  }

  std::mt19937 random{20241222};
  QPointer<FieldWindow> form1;
  QLineEdit* text1 = nullptr;
  bool steered = false;
};

TEST_F(KeyFuzzTest, KeysTicksAndFlightsKeepTheSeekerInItsBox) {
  openField();
  for (int event = 0; event < kEvents; ++event) {
    if (draw(5) < 3) {
      pressKey();
    } else {
      fireTimer();
    }
    // A catch hands over to the results and closes the field: the next match takes over.
    if (form1->field().matchOver()) {
      openField();
      continue;
    }
    const Sprite& seeker = form1->field().player;
    if (steered) {
      ASSERT_TRUE(PlayerSeeker::kBox.top.contains(seeker.Top) &&
                  PlayerSeeker::kBox.left.contains(seeker.Left))
          << "event " << event << ": Left " << seeker.Left << ", Top " << seeker.Top;
    }
    // Now and then the changed places are painted, as the event loop would between events.
    if (event % 97 == 0) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
  }

  for (const QString& message : messages.shown) {
    EXPECT_TRUE(message == "You caught the glisp!" || message == "Other team caught the glisp")
        << message.toStdString();
  }
}

}  // namespace
}  // namespace vantle
