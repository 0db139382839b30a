#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "../scene.h"
#include "app/launch.h"
#include "app/looks/click_label.h"
#include "app/windows/field_window.h"
#include "shell_test.h"

namespace vantle {
namespace {

// Where the program is when its window is closed, and that window.
enum class Moment { splashCounting, start, midMatch, results };

struct Closing {
  Moment moment;
  bool byWindowSystem;  // as the window manager closes it, or by QWidget::close()
};

void PrintTo(const Closing& c, std::ostream* out) {
  constexpr const char* kMoments[] = {"the splash counting", "the start window",
                                      "the field mid-match", "the results"};
  *out << kMoments[int(c.moment)] << (c.byWindowSystem ? " by the window system" : " by close()");
}

class ClosingTest : public testing::ShellTest, public ::testing::WithParamInterface<Closing> {
 protected:
  // Brings the program, set up as main() sets it up, to the moment; returns its window.
  QWidget* reach(Moment moment) {
    if (moment == Moment::splashCounting) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return splash->splashTicks() >= 5; }, 3000));
      return splash;
    }
    EXPECT_TRUE(QTest::qWaitFor([] { return testing::shownWindow("frmStart") != nullptr; }, 3000));
    QWidget* start = testing::shownWindow("frmStart");
    if (start == nullptr || moment == Moment::start) {
      return start;
    }
    QTest::mouseClick(start->findChild<ClickLabel*>("Label3"), Qt::LeftButton);
    auto* form1 = dynamic_cast<FieldWindow*>(testing::shownWindow("Form1"));
    if (form1 == nullptr) {
      ADD_FAILURE() << "no field window";
      return nullptr;
    }
    // A few ticks into the match, as the event loop would deliver them.
    for (int tick = 0; tick < 4; ++tick) {
      QMetaObject::invokeMethod(form1->findChild<QTimer*>("Timer1"), "timeout");
    }
    if (moment == Moment::midMatch) {
      return form1;
    }
    // Wherever the glisp steps on the next tick, it lands within the seeker's reach.
    Field& field = form1->field();
    testing::place(field.player, field.glisp.Left - 150, field.glisp.Top - 150);
    EXPECT_TRUE(QTest::qWaitFor([] { return testing::shownWindow("frmGameOver") != nullptr; }));
    return testing::shownWindow("frmGameOver");
  }

  QPointer<SplashWindow> splash;
};

TEST_P(ClosingTest, EndsTheProgramWithNothingLeftOpenOrRunning) {
  splash = launch(messages, QCoreApplication::applicationDirPath());
  const int status = testing::exitStatusAfter(
      [&] {
        QWidget* window = reach(GetParam().moment);
        if (window == nullptr) {
          return;
        }
        if (GetParam().byWindowSystem) {
          window->windowHandle()->close();
        } else {
          window->close();
        }
      },
      10000);
  EXPECT_EQ(status, 0);

  // Whatever was already posted now has its chance to show a window; with every timer stopped
  // (below) nothing can come later.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  for (QWidget* window : QApplication::topLevelWidgets()) {
    EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    for (const QTimer* timer : window->findChildren<QTimer*>()) {
      EXPECT_FALSE(timer->isActive())
          << window->objectName().toStdString() << " " << timer->objectName().toStdString();
    }
  }
  EXPECT_EQ(testing::shownWindow("Form1"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ClosingTest,
    ::testing::Values(Closing{Moment::splashCounting, false}, Closing{Moment::splashCounting, true},
                      Closing{Moment::start, false}, Closing{Moment::start, true},
                      Closing{Moment::midMatch, false}, Closing{Moment::midMatch, true},
                      Closing{Moment::results, false}, Closing{Moment::results, true}));

}  // namespace
}  // namespace vantle
