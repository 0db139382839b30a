#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "app/looks/click_label.h"
#include "app/looks/label_style.h"
#include "app/looks/window_background.h"
#include "app/windows/field_window.h"
#include "app/windows/start_window.h"
#include "shell_test.h"

namespace vantle {
namespace {

struct StartWindowTest : testing::ShellTest {
  // The start window as the splash leaves it, over a hidden splash.
  void open(const QString& pictureDirectory = QCoreApplication::applicationDirPath()) {
    start = new StartWindow(messages, pictureDirectory);
    hiddenSplash.show();
    hiddenSplash.hide();
    start->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(start));
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
  }
  QImage shown() { return start->grab().toImage(); }
  QLabel* label(const char* name) { return start->findChild<QLabel*>(name); }
  void click(const char* name) { QTest::mouseClick(label(name), Qt::LeftButton); }

  QWidget hiddenSplash;
  QPointer<StartWindow> start;  // it deletes itself when closed
};

TEST_F(StartWindowTest, ExitEndsTheProgramThoughHiddenWindowsRemain) {
  open();
  EXPECT_EQ(testing::exitStatusAfter([&] { click("Label4"); }), 0);
  // Deletion may still be waiting in the event queue, so a window that is merely hidden passes
  // too.
  EXPECT_TRUE(start.isNull() || !start->isVisible());
  EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(StartWindowTest, OnlyAClickOnTheWordsCounts) {
  open();
  // Left and right of "play" and below "exit", all on the panel behind them.
  for (const QPoint place : {QPoint(300, 340), QPoint(400, 340), QPoint(460, 440)}) {
    // childAt gives null where no child lies, and the click then goes to the window itself.
    // mouseClick wants a place in the target's own coordinates, hence the mapping.
    QWidget* target = start->childAt(place) != nullptr ? start->childAt(place) : start.data();
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(start.data(), place));
  }
  EXPECT_TRUE(start->isVisible());
  EXPECT_EQ(testing::shownWindow("Form1"), nullptr);
}

TEST_F(StartWindowTest, PlayShowsTheFieldSetUpAndClosesItself) {
  open();
  click("Label3");

  // The cast gives null both when no such window is shown and when it is of another class, so one
  // assertion covers both.
  auto* form1 = dynamic_cast<FieldWindow*>(testing::shownWindow("Form1"));
  ASSERT_NE(form1, nullptr);
  EXPECT_FALSE(start->isVisible());
  // A deferred deletion waits for an event loop to deliver it, so it is delivered by hand before
  // the pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(start.isNull());
  EXPECT_TRUE(form1->isMaximized());
  EXPECT_EQ(form1->windowTitle(), "Form1");
  ASSERT_TRUE(QTest::qWaitForWindowActive(form1));

  const Field& field = form1->field();
  EXPECT_EQ(field.player.Picture, field.pictures.entry(1));
  EXPECT_GE(field.player.Picture.id, 9);
  EXPECT_EQ(field.player.Picture.widthPx, 30);
  EXPECT_EQ(field.player.Picture.heightPx, 106);
  EXPECT_FALSE(field.glisp.Visible);

  auto* text1 = form1->findChild<QLineEdit*>("Text1");
  EXPECT_TRUE(text1->hasFocus());
  EXPECT_EQ(text1->text(), "Text1");
  for (const char* name : {"team1", "team2"}) {
    auto* team = form1->findChild<QLineEdit*>(name);
    EXPECT_FALSE(team->isEnabled()) << name;
    EXPECT_EQ(team->text(), "0") << name;
  }
  EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(StartWindowTest, TabAndBacktabGoRoundPlayAndExitAlone) {
  open();
  // The window opens with "play" focused, so a reader names it at once.
  EXPECT_EQ(QApplication::focusWidget(), label("Label3"));
  const struct {
    Qt::Key key;
    const char* focused;
  } steps[] = {{Qt::Key_Tab, "Label4"},
               {Qt::Key_Tab, "Label3"},
               {Qt::Key_Backtab, "Label4"},
               {Qt::Key_Backtab, "Label3"}};
  for (const auto& step : steps) {
    QTest::keyClick(QApplication::focusWidget(), step.key);
    EXPECT_EQ(QApplication::focusWidget(), label(step.focused)) << step.focused;
  }
  EXPECT_TRUE(start->isVisible());
}

struct KeyPress {
  const char* label;
  Qt::Key key;
};

void PrintTo(const KeyPress& press, std::ostream* out) {
  *out << press.label << " " << QKeySequence(press.key).toString().toStdString();
}

class StartKeyTest : public StartWindowTest, public ::testing::WithParamInterface<KeyPress> {};

// Tab first where the label is "exit", then the key on the focused label.
TEST_P(StartKeyTest, ReturnEnterOrSpaceOnAFocusedLabelDoesWhatItsClickDoes) {
  open();
  if (GetParam().label == std::string_view("Label4")) {
    QTest::keyClick(label("Label3"), Qt::Key_Tab);
  }
  ASSERT_EQ(QApplication::focusWidget(), label(GetParam().label));
  const int status = testing::exitStatusAfter(
      [&] {
        QTest::keyClick(label(GetParam().label), GetParam().key);
        // The loop goes on only if the key opened the field.
        if (testing::shownWindow("Form1") != nullptr) {
          QCoreApplication::exit(2);
        }
      },
      2000);
  EXPECT_EQ(status, GetParam().label == std::string_view("Label3") ? 2 : 0);
  EXPECT_TRUE(start.isNull() || !start->isVisible());
  EXPECT_TRUE(messages.shown.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Keys, StartKeyTest,
                         ::testing::Values(KeyPress{"Label3", Qt::Key_Return},
                                           KeyPress{"Label3", Qt::Key_Enter},
                                           KeyPress{"Label3", Qt::Key_Space},
                                           KeyPress{"Label4", Qt::Key_Return},
                                           KeyPress{"Label4", Qt::Key_Space}));

TEST_F(StartWindowTest, OtherKeysAndAHeldKeyPressNothing) {
  open();
  for (const Qt::Key key : {Qt::Key_A, Qt::Key_Down, Qt::Key_Escape, Qt::Key_Home}) {
    QTest::keyClick(label("Label3"), key);
  }
  QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, {}, QString(), true);
  QApplication::sendEvent(label("Label3"), &held);
  EXPECT_TRUE(start->isVisible());
  EXPECT_EQ(testing::shownWindow("Form1"), nullptr);
}

// Worked with the mouse the window looks as it always did; a key shows the focus, as a frame
// in the window's text colour on the focused label's edge and nothing elsewhere.
TEST_F(StartWindowTest, TheFocusShowsOnlyOnceAKeyIsPressedAndOnlyOnTheFocusedLabel) {
  open();
  const QImage before = shown();
  QTest::mouseClick(start.data(), Qt::LeftButton, {}, QPoint(300, 340));  // beside "play"
  QTest::mouseMove(label("Label4"));
  EXPECT_EQ(shown(), before);
  EXPECT_FALSE(static_cast<ClickLabel*>(label("Label3"))->showsFocus());

  const struct {
    Qt::Key key;
    const char* marked;
  } keys[] = {{Qt::Key_Down, "Label3"}, {Qt::Key_Tab, "Label4"}};
  for (const auto& key : keys) {
    QTest::keyClick(QApplication::focusWidget(), key.key);
    const QImage after = shown();
    const QRect marked = label(key.marked)->geometry();
    const QColor ink = start->palette().color(QPalette::WindowText);
    int changed = 0, changedOutside = 0, markOnEdge = 0;
    for (int y = 0; y < after.height(); ++y) {
      for (int x = 0; x < after.width(); ++x) {
        if (after.pixel(x, y) != before.pixel(x, y)) {
          ++changed;
          changedOutside += !marked.contains(x, y);
        }
      }
    }
    for (int x = marked.left(); x <= marked.right(); ++x) {
      markOnEdge += after.pixelColor(x, marked.top()) == ink;
    }
    EXPECT_GT(changed, 0) << key.marked;
    EXPECT_EQ(changedOutside, 0) << key.marked;
    EXPECT_GE(markOnEdge, marked.width() / 3) << key.marked;
  }
}

// Taking the focus must not change how a label lays out and draws its text.
TEST_F(StartWindowTest, AClickLabelLooksAsAPlainLabelOfItsText) {
  QWidget ground;
  fillBackground(ground, QColor(192, 0, 0));
  ground.resize(200, 100);
  QFont font = ground.font();
  font.setPointSize(24);
  font.setBold(true);
  const QColor peach(255, 192, 128);
  QLabel* plain =
      addLabel(ground, "plain", "play", QRect(10, 10, 150, 40), LabelBox::fitsText, peach, font);
  ClickLabel* clickable = addLabel<ClickLabel>(ground, "clickable", "play", QRect(10, 10, 150, 40),
                                               LabelBox::fitsText, peach, font);
  EXPECT_EQ(clickable->size(), plain->size());
  ground.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&ground));
  clickable->hide();
  const QImage plainShown = ground.grab().toImage();
  plain->hide();
  clickable->show();
  EXPECT_EQ(ground.grab().toImage(), plainShown);
}

}  // namespace
}  // namespace vantle
