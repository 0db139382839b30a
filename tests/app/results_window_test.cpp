#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "app/windows/results_window.h"
#include "shell_test.h"

namespace vantle {
namespace {

struct ResultsWindowTest : testing::ShellTest {
  void open(const QString& user, const QString& opponent) {
    results = new ResultsWindow(messages, user, opponent);
    results->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(results));
  }
  QString text(const char* name) { return results->findChild<QLineEdit*>(name)->text(); }
  // Gathers every visible verdict, so two at once, or none, fail the comparison with a list of
  // one. A label counts as visible only while its window is shown, so open() has to come first.
  QStringList shownVerdicts() {
    QStringList shown;
    for (const char* name : {"win", "lose", "Label4"}) {
      auto* label = results->findChild<QLabel*>(name);
      if (label->isVisible()) {
        shown << label->text();
      }
    }
    return shown;
  }

  QPointer<ResultsWindow> results;
};

struct Scores {
  QString user, opponent, verdict;
};

void PrintTo(const Scores& s, std::ostream* out) {
  *out << s.user.toStdString() << " to " << s.opponent.toStdString();
}

class VerdictTest : public ResultsWindowTest, public ::testing::WithParamInterface<Scores> {};

TEST_P(VerdictTest, CopiesBothScoresAndShowsExactlyOneVerdict) {
  open(GetParam().user, GetParam().opponent);
  EXPECT_EQ(text("Text1"), GetParam().user);
  EXPECT_EQ(text("Text2"), GetParam().opponent);
  EXPECT_EQ(shownVerdicts(), QStringList{GetParam().verdict});
}

// The last pair ties because only the number in " 150 points" counts for the verdict, while the
// text itself must be copied with its space and word intact.
INSTANTIATE_TEST_SUITE_P(
    Scores, VerdictTest,
    ::testing::Values(Scores{"150", "0", "YOU WIN!!!"}, Scores{"0", "150", "you lose"},
                      Scores{"150", "150", "tie game"}, Scores{"160", "150", "YOU WIN!!!"},
                      Scores{"140", "150", "you lose"}, Scores{" 150 points", "150", "tie game"}));

TEST_F(ResultsWindowTest, ContinueAnnouncesTheFullGameOnceAndEndsTheProgram) {
  open("150", "0");
  // Leaves a hidden window in existence, which must not keep the program from ending.
  QWidget hiddenStart;
  hiddenStart.show();
  hiddenStart.hide();

  EXPECT_EQ(testing::exitStatusAfter([&] {
              QTest::mouseClick(results->findChild<QPushButton*>("Command1"), Qt::LeftButton);
            }),
            0);
  // Has to stop on a wrong count, since the next check reads the first message.
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_TRUE(messages.shown[0].contains("Vantle"));
  EXPECT_EQ(messages.owners, QStringList{"frmGameOver"});
  // The loop has already returned, so a deletion still pending is carried out by hand before the
  // pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(results.isNull());
}

TEST_F(ResultsWindowTest, ClosingItEndsTheProgram) {
  open("0", "150");
  // Closing also ends with status 0, but without the message that the button brings up.
  EXPECT_EQ(testing::exitStatusAfter([&] { results->close(); }), 0);
  EXPECT_TRUE(messages.shown.isEmpty());
}

}  // namespace
}  // namespace vantle
