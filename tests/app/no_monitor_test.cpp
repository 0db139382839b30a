#include <QAbstractButton>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include "app/windows/message_box_service.h"
#include "shell_test.h"

namespace vantle {
namespace {

// Run on a screen of no size, as Qt makes one where RandR reports no monitor (an X server whose
// output was turned off, or its frame buffer shrunk under it).
TEST(NoMonitor, TheMessageShowsAtTheSizeItsTextNeeds) {
  ASSERT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().isEmpty())
      << "run on the offscreen platform with its screen of no size";
  QWidget form1;
  form1.resize(640, 480);
  form1.show();
  const QString text = QStringLiteral("You caught the glisp!");
  bool shown = false;
  QSize size;
  bool outsideWindowSystem = true;
  QTimer::singleShot(0, [&] {
    // Found among the windows, not as the active one: a box never mapped is never activated.
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(window); box != nullptr && box->isVisible()) {
        shown = true;
        size = box->size();
        outsideWindowSystem = box->testAttribute(Qt::WA_OutsideWSRange);
        box->button(QMessageBox::Ok)->click();
      }
    }
  });
  MessageBoxService().show(form1, text);

  ASSERT_TRUE(shown);
  EXPECT_FALSE(outsideWindowSystem) << "the box is never mapped";
  EXPECT_GE(size.width(), form1.fontMetrics().horizontalAdvance(text));
  EXPECT_GT(size.height(), 0);
}

}  // namespace
}  // namespace vantle
