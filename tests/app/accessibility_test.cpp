#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "app/windows/field_window.h"
#include "app/windows/results_window.h"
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

void press(QWidget* widget) {
  QAccessible::queryAccessibleInterface(widget)->actionInterface()->doAction(
      QAccessibleActionInterface::pressAction());
}

struct AccessibilityTest : testing::ShellTest {
  template <typename Window>
  Window* opened(Window* window) {
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    return window;
  }
  StartWindow* start() {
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
  EXPECT_TRUE(button.actions.contains(QAccessibleActionInterface::pressAction()));
}

}  // namespace
}  // namespace vantle
