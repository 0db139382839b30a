#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <vector>

#include "../scene.h"
#include "app/looks/spoken_notice.h"
#include "app/windows/field_window.h"
#include "app/windows/results_window.h"
#include "app/windows/splash_window.h"
#include "app/windows/start_window.h"
#include "shell_test.h"

namespace vantle {
namespace {

// What a screen reader is told of one widget: its role, its name, its text and what it can do.
struct Told {
  QAccessible::Role role;
  QString name;
  QString text;
  QStringList actions;
  bool invisible;
};

// Role, name and visibility come from the base interface; text and actions stay empty when the
// widget offers no interface for them. With no accessible interface at all, the test is marked
// failed but runs on with an empty result, so its later comparisons fail instead of crashing.
Told told(QWidget* widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  if (accessible == nullptr) {
    ADD_FAILURE() << "nothing accessible for " << widget->objectName().toStdString();
    return {};
  }
  Told t{accessible->role(),
         accessible->text(QAccessible::Name),
         {},
         {},
         accessible->state().invisible != 0};
  if (QAccessibleTextInterface* text = accessible->textInterface()) {
    t.text = text->text(0, text->characterCount());
  }
  if (QAccessibleActionInterface* actions = accessible->actionInterface()) {
    t.actions = actions->actionNames();
  }
  return t;
}

// Takes the route a screen reader takes, with no mouse event. The widget must offer an action
// interface, as nothing here checks for one.
void press(QWidget* widget) {
  QAccessible::queryAccessibleInterface(widget)->actionInterface()->doAction(
      QAccessibleActionInterface::pressAction());
}

QAccessible::State stateOf(QWidget* widget) {
  return QAccessible::queryAccessibleInterface(widget)->state();
}

struct AccessibilityTest : testing::ShellTest {
  // Returns the window in its own type once it is exposed. A timeout fails the test but still
  // returns the window.
  template <typename Window>
  Window* opened(Window* window) {
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    return window;
  }
  StartWindow* start() {
    // Leaves a second top-level widget, already hidden, alive beside the start window until the
    // fixture goes, so pressing exit has to end the program with it still there.
    hiddenSplash.show();
    hiddenSplash.hide();
    return opened(new StartWindow(messages, QCoreApplication::applicationDirPath()));
  }

  QWidget hiddenSplash;
};

TEST_F(AccessibilityTest, PlayAndExitArePushButtonsNamedByTheirWordsAndTheRestReadAsText) {
  StartWindow* window = start();
  EXPECT_EQ(told(window).name, "Vantle Demo");
  for (const char* name : {"Label3", "Label4"}) {
    const Told button = told(window->findChild<QLabel*>(name));
    EXPECT_EQ(button.role, QAccessible::Button) << name;
    // Equality, not containment: press must be the one action these labels offer.
    EXPECT_EQ(button.actions, QStringList{QAccessibleActionInterface::pressAction()}) << name;
  }
  EXPECT_EQ(told(window->findChild<QLabel*>("Label3")).name, "play");
  EXPECT_EQ(told(window->findChild<QLabel*>("Label4")).name, "exit");
  const Told title = told(window->findChild<QLabel*>("Label1"));
  EXPECT_EQ(title.role, QAccessible::StaticText);
  EXPECT_EQ(title.name, "Vantle Demo");
  EXPECT_EQ(told(window->findChild<QLabel*>("Label2")).name,
            "this demo definetly doesn't include pretty pictures and fancy menus");
}

TEST_F(AccessibilityTest, PressingPlayDoesWhatAClickDoes) {
  // The press may delete the window, so a guarded pointer is held and tested for null before its
  // visibility is asked.
  QPointer<StartWindow> window = start();
  press(window->findChild<QLabel*>("Label3"));
  EXPECT_NE(testing::shownWindow("Form1"), nullptr);
  EXPECT_TRUE(window.isNull() || !window->isVisible());
  EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(AccessibilityTest, PressingExitEndsTheProgram) {
  StartWindow* window = start();
  EXPECT_EQ(testing::exitStatusAfter([&] { press(window->findChild<QLabel*>("Label4")); }), 0);
  EXPECT_EQ(testing::shownWindow("frmStart"), nullptr);
}

TEST_F(AccessibilityTest, TheFieldTheScoresByTheirCaptionsAndTheBoxThatSteersAreNamed) {
  auto* form1 = opened(
      new FieldWindow(messages, QCoreApplication::applicationDirPath(), testing::pinnedRandom()));
  EXPECT_EQ(told(form1).name, "Form1");
  EXPECT_TRUE(told(form1->findChild<QWidget*>("field")).name.contains("field"));

  const Told team1 = told(form1->findChild<QLineEdit*>("team1"));
  const Told team2 = told(form1->findChild<QLineEdit*>("team2"));
  EXPECT_EQ(team1.role, QAccessible::EditableText);
  EXPECT_EQ(team1.name, "Your Team:");
  EXPECT_EQ(team1.text, "0");
  EXPECT_EQ(team2.name, "Opponent Team:");
  EXPECT_EQ(team2.text, "0");

  const Told text1 = told(form1->findChild<QLineEdit*>("Text1"));
  EXPECT_EQ(text1.role, QAccessible::EditableText);
  EXPECT_TRUE(text1.name.contains("seeker", Qt::CaseInsensitive)) << text1.name.toStdString();
  EXPECT_TRUE(text1.name.contains("arrow keys", Qt::CaseInsensitive)) << text1.name.toStdString();
  EXPECT_EQ(text1.text, "Text1");
}

TEST_F(AccessibilityTest, TheResultsReadAsScoresByTheirCaptionsAndOneVerdict) {
  // 150 to 0 is a win, so of the three verdict labels only the winning one may be visible to a
  // screen reader.
  auto* results = opened(new ResultsWindow(messages, "150", "0"));
  EXPECT_EQ(told(results).name, "Vantle");
  const Told user = told(results->findChild<QLineEdit*>("Text1"));
  const Told opponent = told(results->findChild<QLineEdit*>("Text2"));
  EXPECT_EQ(user.name, "Your Team:");
  EXPECT_EQ(user.text, "150");
  EXPECT_EQ(opponent.name, "Opponent Team:");
  EXPECT_EQ(opponent.text, "0");

  const Told win = told(results->findChild<QLabel*>("win"));
  EXPECT_EQ(win.role, QAccessible::StaticText);
  EXPECT_EQ(win.name, "YOU WIN!!!");
  EXPECT_FALSE(win.invisible);
  EXPECT_TRUE(told(results->findChild<QLabel*>("lose")).invisible);
  EXPECT_TRUE(told(results->findChild<QLabel*>("Label4")).invisible);

  const Told button = told(results->findChild<QPushButton*>("Command1"));
  EXPECT_EQ(button.role, QAccessible::Button);
  EXPECT_EQ(button.name, "Click to Continue");
  // Unlike the start window's labels, this button may offer further actions besides press.
  EXPECT_TRUE(button.actions.contains(QAccessibleActionInterface::pressAction()));
}

// Each window a reader announces as it opens: a window, by its title; the splash, which has none,
// by the game's name.
TEST_F(AccessibilityTest, EveryWindowReadsAsAWindowByItsTitle) {
  const struct {
    std::function<QWidget*()> open;
    const char* name;
  } windows[] = {
      {[] { return new SplashWindow([] {}); }, "Vantle"},
      {[this] { return start(); }, "Vantle Demo"},
      {[this] {
         return new FieldWindow(messages, QCoreApplication::applicationDirPath(),
                                testing::pinnedRandom());
       },
       "Form1"},
      {[this] { return new ResultsWindow(messages, "0", "150"); }, "Vantle"},
  };
  for (const auto& window : windows) {
    QWidget* opened = window.open();
    const Told t = told(opened);
    EXPECT_EQ(t.role, QAccessible::Window) << window.name;
    EXPECT_EQ(t.name, window.name);
    opened->close();
  }
}

TEST_F(AccessibilityTest, PlayHasTheFocusWhenTheStartWindowOpensAndBothAreFocusable) {
  StartWindow* window = start();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QWidget* play = window->findChild<QLabel*>("Label3");
  QWidget* exit = window->findChild<QLabel*>("Label4");
  EXPECT_TRUE(stateOf(play).focusable);
  EXPECT_TRUE(stateOf(play).focused);
  EXPECT_TRUE(stateOf(exit).focusable);
  EXPECT_FALSE(stateOf(exit).focused);
  QTest::keyClick(play, Qt::Key_Tab);
  EXPECT_FALSE(stateOf(play).focused);
  EXPECT_TRUE(stateOf(exit).focused);
}

// The field's score boxes are locked: read-only text that never takes the focus, which stays
// with the box that steers. The results' boxes are editable, as the rules have them.
TEST_F(AccessibilityTest, TheFieldsScoresReadAsReadOnlyTextAndTheResultsAsEditable) {
  auto* form1 = opened(
      new FieldWindow(messages, QCoreApplication::applicationDirPath(), testing::pinnedRandom()));
  ASSERT_TRUE(QTest::qWaitForWindowActive(form1));
  for (const char* name : {"team1", "team2"}) {
    const QAccessible::State state = stateOf(form1->findChild<QLineEdit*>(name));
    EXPECT_TRUE(state.readOnly) << name;
    EXPECT_FALSE(state.editable) << name;
    EXPECT_FALSE(state.focusable) << name;
    EXPECT_FALSE(state.focused) << name;
  }
  const QAccessible::State text1 = stateOf(form1->findChild<QLineEdit*>("Text1"));
  EXPECT_TRUE(text1.editable);
  EXPECT_FALSE(text1.readOnly);
  EXPECT_TRUE(text1.focused);
  form1->close();

  auto* results = opened(new ResultsWindow(messages, "150", "0"));
  for (const char* name : {"Text1", "Text2"}) {
    const QAccessible::State state = stateOf(results->findChild<QLineEdit*>(name));
    EXPECT_TRUE(state.editable) << name;
    EXPECT_FALSE(state.readOnly) << name;
    EXPECT_TRUE(state.focusable) << name;
  }
}

// Each notice the field window shows, by the name it shows with. A notice is spoken as it
// appears; Qt hands its showing to a reader.
struct SpokenScoreTest : AccessibilityTest {
  SpokenScoreTest() {
    form1 = opened(
        new FieldWindow(messages, QCoreApplication::applicationDirPath(), testing::pinnedRandom()));
    EXPECT_TRUE(QTest::qWaitForWindowActive(form1));
    notice = form1->findChild<SpokenNotice*>();
    EXPECT_NE(notice, nullptr);
    EXPECT_EQ(told(notice).role, QAccessible::Notification);
    notice->installEventFilter(&shows);
    shows.shown = [this] { said << told(notice).name; };
  }

  struct ShowFilter : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Show) {
        shown();
      }
      return false;
    }
    std::function<void()> shown;
  } shows;
  QStringList said;
  QPointer<FieldWindow> form1;
  QWidget* notice = nullptr;
};

TEST_F(SpokenScoreTest, AGoalIsSpokenAsTheTeamsCaptionAndNewScoreAndTheFocusStaysOnText1) {
  const struct {
    float left, top;  // the pombel over an end line, inside its middle hoop
    const char* said;
  } goals[] = {{7000, 0, "Your Team: 10"}, {7000, 10320, "Opponent Team: 10"}};
  QWidget* text1 = form1->findChild<QLineEdit*>("Text1");
  for (const auto& goal : goals) {
    said.clear();
    testing::place(form1->field().pombel, goal.left, goal.top);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !said.isEmpty(); }, 5000)) << goal.said;
    EXPECT_EQ(said, QStringList{goal.said});
    EXPECT_EQ(QApplication::focusWidget(), text1) << goal.said;
  }
  EXPECT_EQ(form1->findChild<QLineEdit*>("team1")->text(), "10");
  EXPECT_EQ(form1->findChild<QLineEdit*>("team2")->text(), "10");
}

TEST_F(SpokenScoreTest, NothingIsSpokenWhileTheScoresStand) {
  // Ten ticks with the pombel on the centre spot, far from every end line.
  int ticks = 0;
  QObject::connect(form1->findChild<QTimer*>("Timer1"), &QTimer::timeout, [&] { ++ticks; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 10; }, 5000));
  // Nor as the field opened, its scores at "0".
  EXPECT_FALSE(notice->isVisible());
  EXPECT_EQ(told(notice).name, "");
  EXPECT_TRUE(said.isEmpty()) << said.join(", ").toStdString();
}

// The field closes as the results open, and a reader finds nothing of it after: the catch's
// points are spoken in the results window, shown by then.
TEST_F(SpokenScoreTest, TheCatchsPointsAreSpokenInTheResultsWindow) {
  testing::place(form1->field().glisp, 3000, 3000);
  testing::place(form1->field().oppseeker, 2850, 2850);
  ASSERT_TRUE(QTest::qWaitFor([] { return testing::shownWindow("frmGameOver") != nullptr; }, 1000));
  EXPECT_TRUE(said.isEmpty()) << said.join(", ").toStdString();
  QWidget* results = testing::shownWindow("frmGameOver");
  auto* notice = results->findChild<SpokenNotice*>();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->isVisible());
  EXPECT_EQ(told(notice).role, QAccessible::Notification);
  EXPECT_EQ(told(notice).name, "Opponent Team: 150");
}

}  // namespace
}  // namespace vantle
