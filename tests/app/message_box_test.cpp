#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "app/windows/message_box_service.h"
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

}  // namespace
}  // namespace vantle
