#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "../scene.h"
#include "app/windows/field_window.h"
#include "app/windows/message_box_service.h"
#include "app/windows/results_window.h"
#include "shell_test.h"

namespace vantle {
namespace {

// The box a message is shown in, as it stands while it is up.
struct ShownBox {
  bool found = false;
  const QWidget* parent = nullptr;
  bool modal = false;
  Qt::WindowFlags flags;
  QString title, text;
  int buttons = 0;
};

ShownBox showOver(QWidget& owner, const QString& text) {
  ShownBox seen;
  QTimer::singleShot(0, [&] {
    QMessageBox* box = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->isVisible() && qobject_cast<QMessageBox*>(window) != nullptr) {
        box = static_cast<QMessageBox*>(window);
      }
    }
    if (box == nullptr) {
      return;
    }
    seen = {true,
            box->parentWidget(),
            box->isModal(),
            box->windowFlags(),
            box->windowTitle(),
            box->text(),
            int(box->buttons().size())};
    box->button(QMessageBox::Ok)->click();
  });
  MessageBoxService().show(owner, text);
  return seen;
}

// A compositor keeps a dialog with the window it belongs to and over it; a box without that
// window could open anywhere, behind the field.
TEST(MessageBoxTest, IsAModalDialogOfTheWindowThatBroughtItWithOneButton) {
  QWidget form1;
  form1.setObjectName(QStringLiteral("Form1"));
  form1.show();

  const ShownBox box = showOver(form1, QStringLiteral("You caught the glisp!"));
  ASSERT_TRUE(box.found) << "no message box while the message was up";
  EXPECT_EQ(box.parent, &form1);
  EXPECT_TRUE(box.modal);
  EXPECT_EQ(box.flags & Qt::WindowType_Mask, Qt::Dialog);
  EXPECT_FALSE(box.flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(box.title, "Vantle");
  EXPECT_EQ(box.text, "You caught the glisp!");
  EXPECT_EQ(box.buttons, 1);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the box is still up after OK";
}

// Even where closing the window does not end the program, the box does not stay up over nothing.
TEST(MessageBoxTest, GoesWithTheWindowThatBroughtIt) {
  QWidget elsewhere;
  elsewhere.show();
  QWidget form1;
  form1.show();
  bool closedUnderBox = false;
  QTimer whenTheBoxIsUp;
  QObject::connect(&whenTheBoxIsUp, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      if (!closedUnderBox) {
        closedUnderBox = true;
        form1.close();
      } else {
        ADD_FAILURE() << "the box stayed up after its window closed";
        box->button(QMessageBox::Ok)->click();
      }
    }
  });
  whenTheBoxIsUp.start(50);
  MessageBoxService().show(form1, QStringLiteral("You caught the glisp!"));
  EXPECT_TRUE(closedUnderBox);
}

// A window that brought a message, at the moment the message comes up.
struct OwnerCase {
  const char* name;
  std::function<QWidget*(MessageService&)> bringMessage;
  // The loop under the box handles the deletions already due before it returns, as it may.
  bool deletionsHandled;
};

void PrintTo(const OwnerCase& c, std::ostream* out) {
  *out << c.name << (c.deletionsHandled ? ", deletions handled under the box" : "");
}

class OwnerClosedTest : public testing::ShellTest,
                        public ::testing::WithParamInterface<OwnerCase> {};

// A session that logs out, or a window manager that closes windows for the user, closes the
// window under its open message; the game ends as for any close, and the box goes with it.
TEST_P(OwnerClosedTest, ClosingTheWindowUnderAnOpenMessageEndsTheGame) {
  MessageBoxService service;
  QPointer<QWidget> owner;
  bool closedUnderBox = false;
  QTimer whenTheBoxIsUp;
  QObject::connect(&whenTheBoxIsUp, &QTimer::timeout, [&] {
    if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr && owner) {
      whenTheBoxIsUp.stop();
      closedUnderBox = true;
      owner->close();
      if (GetParam().deletionsHandled) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      }
    }
  });
  const int status = testing::exitStatusAfter([&] {
    whenTheBoxIsUp.start(10);
    owner = GetParam().bringMessage(service);
  });
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  EXPECT_TRUE(closedUnderBox) << "the message never came up";
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(owner.isNull()) << "the closed window is still there";
  EXPECT_FALSE(testing::anyWindow("frmGameOver")) << "the results opened after the close";
  for (QWidget* window : QApplication::topLevelWidgets()) {
    EXPECT_FALSE(window->isVisible()) << window->metaObject()->className();
  }
}

QWidget* fieldAtTheCatch(MessageService& service) {
  auto* form1 =
      new FieldWindow(service, QCoreApplication::applicationDirPath(), testing::pinnedRandom());
  form1->show();
  // Wherever the glisp steps on the next tick, it lands within the seeker's reach.
  Field& field = form1->field();
  testing::place(field.player, field.glisp.Left - 150, field.glisp.Top - 150);
  return form1;
}

QWidget* resultsAtTheirClosingMessage(MessageService& service) {
  auto* results = new ResultsWindow(service, "150", "0");
  results->show();
  QTimer::singleShot(0, results->findChild<QPushButton*>("Command1"), &QPushButton::click);
  return results;
}

INSTANTIATE_TEST_SUITE_P(
    Windows, OwnerClosedTest,
    ::testing::Values(
        OwnerCase{"the field at the catch", fieldAtTheCatch, false},
        OwnerCase{"the field at the catch", fieldAtTheCatch, true},
        OwnerCase{"the results at their closing message", resultsAtTheirClosingMessage, false},
        OwnerCase{"the results at their closing message", resultsAtTheirClosingMessage, true}));

}  // namespace
}  // namespace vantle
