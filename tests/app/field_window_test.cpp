#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <optional>

#include "../scene.h"
#include "app/field_window.h"
#include "shell_test.h"

namespace vantle {
namespace {

struct FieldWindowTest : testing::ShellTest {
  FieldWindowTest() {
    form1 = new FieldWindow(messages, QCoreApplication::applicationDirPath());
    form1->showMaximized();
  }
  QLineEdit* text1() { return form1->findChild<QLineEdit*>("Text1"); }
  QTimer* timer(const char* name) { return form1->findChild<QTimer*>(name); }
  bool anyTimerRuns() {
    return timer("Timer1")->isActive() || timer("Timer2")->isActive() ||
           timer("Timer3")->isActive();
  }

  QPointer<FieldWindow> form1;
};

struct KeyCase {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  bool autoRepeat;
  float left, top;  // the user's seeker after the key
  QString text;     // Text1 after the key
  int cursor;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << QKeySequence(QKeyCombination(c.modifiers, c.key)).toString().toStdString()
       << (c.autoRepeat ? " repeated" : "");
}

class FieldKeyTest : public FieldWindowTest, public ::testing::WithParamInterface<KeyCase> {};

// The seeker starts at Left 14640, Top 7440, right of its box, and Text1 holds "Text1" with the
// cursor at its end.
TEST_P(FieldKeyTest, StepsTheSeekerAndLeavesTheKeyToTheTextBox) {
  const KeyCase& c = GetParam();
  if (c.autoRepeat) {
    QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, QString(), true);
    QApplication::sendEvent(text1(), &press);
  } else {
    QTest::keyClick(text1(), c.key, c.modifiers);
  }
  EXPECT_EQ(form1->field().player.Left, c.left);
  EXPECT_EQ(form1->field().player.Top, c.top);
  EXPECT_EQ(text1()->text(), c.text);
  EXPECT_EQ(text1()->cursorPosition(), c.cursor);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FieldKeyTest,
    ::testing::Values(KeyCase{Qt::Key_Up, {}, false, 13560, 7370, "Text1", 5},
                      KeyCase{Qt::Key_Down, {}, false, 13560, 7510, "Text1", 5},
                      KeyCase{Qt::Key_Left, {}, false, 13560, 7440, "Text1", 4},
                      KeyCase{Qt::Key_Right, {}, false, 13560, 7440, "Text1", 5},
                      KeyCase{Qt::Key_Up, Qt::ShiftModifier, false, 13560, 7370, "Text1", 5},
                      KeyCase{Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier, false, 13560,
                              7440, "Text1", 0},
                      KeyCase{Qt::Key_Down, {}, true, 13560, 7510, "Text1", 5},
                      KeyCase{Qt::Key_Left, {}, true, 13560, 7440, "Text1", 4},
                      KeyCase{Qt::Key_A, {}, false, 14640, 7440, "Text1a", 6},
                      KeyCase{Qt::Key_Home, {}, false, 14640, 7440, "Text1", 0}));

TEST_F(FieldWindowTest, TimersFollowTheirFlagsAfterEachEvent) {
  for (const char* name : {"Timer1", "Timer2", "Timer3"}) {
    EXPECT_EQ(timer(name)->interval(), 50) << name;
    EXPECT_EQ(timer(name)->timerType(), Qt::PreciseTimer) << name;
  }
  EXPECT_TRUE(timer("Timer1")->isActive());
  EXPECT_FALSE(timer("Timer2")->isActive());
  EXPECT_FALSE(timer("Timer3")->isActive());

  // A timer that stays on is not restarted by an event: its next tick stays due.
  ASSERT_TRUE(QTest::qWaitFor([&] { return timer("Timer1")->remainingTime() <= 30; }, 1000));
  form1->field().Timer3.Enabled = true;
  QTest::keyClick(text1(), Qt::Key_End);
  EXPECT_LE(timer("Timer1")->remainingTime(), 30);
  EXPECT_TRUE(timer("Timer3")->isActive());

  form1->field().Timer1.Enabled = false;
  form1->field().Timer3.Enabled = false;
  form1->field().Timer2.Enabled = true;
  QTest::keyClick(text1(), Qt::Key_End);
  EXPECT_FALSE(timer("Timer1")->isActive());
  EXPECT_TRUE(timer("Timer2")->isActive());
  EXPECT_FALSE(timer("Timer3")->isActive());
}

// Counts the paint events of the widget it watches.
struct PaintCount : QObject {
  bool eventFilter(QObject*, QEvent* event) override {
    paints += event->type() == QEvent::Paint;
    return false;
  }
  int paints = 0;
};

TEST_F(FieldWindowTest, WhileTheMatchRunsARepaintATextBoxAsksForWaitsForTheNextTick) {
  // Ticks that repaint nothing of the field: every figure hidden, the seeker far from the glisp.
  Field& field = form1->field();
  for (const LayoutRow& row : fieldLayout()) {
    if (row.kind == LayoutKind::sprite) {
      field.sprite(row.name).Visible = false;
    }
  }
  testing::place(field.player, 0, 0);
  PaintCount text1Paints;
  text1()->installEventFilter(&text1Paints);
  bool ticked = false;
  QObject::connect(timer("Timer1"), &QTimer::timeout, form1, [&] { ticked = true; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticked; }, 1000));

  // As the caret's blink asks, on the loop's next pass, between two ticks.
  text1Paints.paints = 0;
  text1()->update();
  QCoreApplication::processEvents();
  EXPECT_EQ(text1Paints.paints, 0) << "painted on its own, with a flush of its own";
  EXPECT_TRUE(QTest::qWaitFor([&] { return text1Paints.paints > 0; }, 200))
      << "not painted with the next ticks";

  // Once the match stands, nothing waits.
  field.Timer1.Enabled = false;
  QTest::keyClick(text1(), Qt::Key_End);
  ASSERT_FALSE(anyTimerRuns());
  text1Paints.paints = 0;
  text1()->update();
  QCoreApplication::processEvents();
  EXPECT_GT(text1Paints.paints, 0);
}

TEST_F(FieldWindowTest, AfterEveryTickTheWindowShowsWhatAWholePaintOfItShows) {
  Field& field = form1->field();
  int checks = 0;
  std::optional<QPoint> stale;
  QObject::connect(timer("Timer1"), &QTimer::timeout, form1, [&] {
    // A flight step due at once paints this tick's changes with its own.
    if (stale || timer("Timer2")->isActive() || timer("Timer3")->isActive()) {
      return;
    }
    const QImage shown =
        form1->screen()->grabWindow(form1->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage whole = form1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < shown.height() && !stale; ++y) {
      for (int x = 0; x < shown.width() && !stale; ++x) {
        if (shown.pixel(x, y) != whole.pixel(x, y)) {
          stale = QPoint(x, y);
        }
      }
    }
    // The krobbers go on from under the score boxes' corners, which blend with what lies beneath.
    const float left[] = {0, 600, 13140, 13800};
    testing::place(field.krobber, left[checks % 4] + float(checks % 3) * 30, 9960);
    ++checks;
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return checks >= 24 || stale || form1.isNull(); }, 5000));
  ASSERT_FALSE(form1.isNull());
  EXPECT_FALSE(stale) << "at " << stale->x() << "," << stale->y() << " after " << checks
                      << " ticks";
}

TEST_F(FieldWindowTest, ACatchOnATickShowsItsMessageOverTheCatchThenOpensTheResults) {
  Field& field = form1->field();
  bool timersRanDuringMessage = true;
  QImage fieldDuringMessage, fieldUpToDate;
  messages.whileShown = [&] {
    timersRanDuringMessage = anyTimerRuns();
    auto* view = form1->findChild<FieldView*>("field");
    fieldDuringMessage = view->grab().toImage();
    view->refresh();
    fieldUpToDate = view->grab().toImage();
  };
  // Wherever the glisp steps on the next tick, it lands within the seeker's reach.
  testing::place(field.player, field.glisp.Left - 150, field.glisp.Top - 150);

  ASSERT_TRUE(QTest::qWaitFor([] { return testing::shownWindow("frmGameOver") != nullptr; }, 1000));
  EXPECT_EQ(messages.shown, QStringList{"You caught the glisp!"});
  EXPECT_FALSE(timersRanDuringMessage);
  EXPECT_TRUE(fieldDuringMessage == fieldUpToDate)
      << "the field behind the message is not the catch";

  QWidget* results = testing::shownWindow("frmGameOver");
  EXPECT_EQ(results->findChild<QLineEdit*>("Text1")->text(), "150");
  EXPECT_EQ(results->findChild<QLineEdit*>("Text2")->text(), "0");
  EXPECT_TRUE(results->findChild<QLabel*>("win")->isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return form1.isNull(); }, 1000));
}

TEST_F(FieldWindowTest, AnOverflowInTheCoreEndsTheProgramWithItsMessage) {
  form1->field().player.Left = 1.0e6f;

  ::testing::internal::CaptureStderr();
  EXPECT_EQ(testing::exitStatusAfter([] {}), 1);
  const std::string errors = ::testing::internal::GetCapturedStderr();

  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_TRUE(messages.shown[0].contains("out of range")) << messages.shown[0].toStdString();
  EXPECT_NE(errors.find(messages.shown[0].toStdString() + "\n"), std::string::npos) << errors;
  EXPECT_FALSE(anyTimerRuns());
}

}  // namespace
}  // namespace vantle
