#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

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
  }
  QLabel* label(const char* name) { return start->findChild<QLabel*>(name); }
  void click(const char* name) { QTest::mouseClick(label(name), Qt::LeftButton); }

  QWidget hiddenSplash;
  QPointer<StartWindow> start;  // it deletes itself when closed
};

TEST_F(StartWindowTest, ExitEndsTheProgramThoughHiddenWindowsRemain) {
  open();
  EXPECT_EQ(testing::exitStatusAfter([&] { click("Label4"); }), 0);
  EXPECT_TRUE(start.isNull() || !start->isVisible());
  EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(StartWindowTest, OnlyAClickOnTheWordsCounts) {
  open();
  // Left and right of "play" and below "exit", all on the panel behind them.
  for (const QPoint place : {QPoint(300, 340), QPoint(400, 340), QPoint(460, 440)}) {
    QWidget* target = start->childAt(place) != nullptr ? start->childAt(place) : start.data();
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(start.data(), place));
  }
  EXPECT_TRUE(start->isVisible());
  EXPECT_EQ(testing::shownWindow("Form1"), nullptr);
}

TEST_F(StartWindowTest, PlayShowsTheFieldSetUpAndClosesItself) {
  open();
  click("Label3");

  auto* form1 = dynamic_cast<FieldWindow*>(testing::shownWindow("Form1"));
  ASSERT_NE(form1, nullptr);
  EXPECT_FALSE(start->isVisible());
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

}  // namespace
}  // namespace vantle
