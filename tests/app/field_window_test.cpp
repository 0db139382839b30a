#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "../scene.h"
#include "app/looks/built_in_art.h"
#include "app/windows/field_window.h"
#include "field/figures.h"
#include "field/layout.h"
#include "shell_test.h"

namespace vantle {
namespace {

struct FieldWindowTest : testing::ShellTest {
  FieldWindowTest() {
    form1 =
        new FieldWindow(messages, QCoreApplication::applicationDirPath(), testing::pinnedRandom());
    form1->showMaximized();
  }
  QLineEdit* text1() { return form1->findChild<QLineEdit*>("Text1"); }
  QTimer* timer(const char* name) { return form1->findChild<QTimer*>(name); }
  bool anyTimerRuns() {
    return timer("Timer1")->isActive() || timer("Timer2")->isActive() ||
           timer("Timer3")->isActive();
  }

  // Turns null by itself when the window is destroyed, which lets tests wait for that or detect
  // it.
  QPointer<FieldWindow> form1;
};

// One key press and the state expected after it, starting each time from a new window.
struct KeyCase {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  bool autoRepeat;
  float left, top;  // the user's seeker after the key
  QString text;     // Text1 after the key
  int cursor;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its key, such as
// "Shift+Up", instead of dumping bytes.
void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << QKeySequence(QKeyCombination(c.modifiers, c.key)).toString().toStdString()
       << (c.autoRepeat ? " repeated" : "");
}

class FieldKeyTest : public FieldWindowTest, public ::testing::WithParamInterface<KeyCase> {};

// The seeker starts at Left 14640, Top 7440, right of its box, and Text1 holds "Text1" with the
// cursor at its end.
TEST_P(FieldKeyTest, StepsTheSeekerAndLeavesTheKeyToTheTextBox) {
  const KeyCase& c = GetParam();
  // QTest::keyClick cannot mark a press as auto-repeated, so that event is built by hand. It
  // carries no text, which is enough for the arrow keys repeated here.
  if (c.autoRepeat) {
    QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, QString(), true);
    QApplication::sendEvent(text1(), &press);
  } else {
    QTest::keyClick(text1(), c.key, c.modifiers);
  }
  // Exact comparison of floats works because the expected places are whole numbers small enough
  // for a float to hold exactly.
  EXPECT_EQ(form1->field().player.Left, c.left);
  EXPECT_EQ(form1->field().player.Top, c.top);
  EXPECT_EQ(text1()->text(), c.text);
  EXPECT_EQ(text1()->cursorPosition(), c.cursor);
}

// Every arrow brings Left from 14640 to 13560, even Up and Down, while only those two change Top,
// by 70: 7440 - 70 = 7370 and 7440 + 70 = 7510. Left and Right are told apart by the cursor, which
// goes from 5 to 4 or stays at the end. The last two keys are no arrows and leave the seeker
// outside its box.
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
  // Setting the flag alone does not start the QTimer; the key after it does. End suits this
  // because the cursor already stands at the end, so the text box stays as it is.
  form1->field().Timer3.Enabled = true;
  QTest::keyClick(text1(), Qt::Key_End);
  // A restart would have put the remaining time back near the full 50 ms, above this limit.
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
  // Returning false passes the event on, so the watched widget still paints. The comparison adds 1
  // for a paint and 0 for any other event.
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
  // Waiting for a tick first leaves most of the 50 ms interval before the next one, so the update
  // below falls between two ticks.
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
  // Clears what the key press and the wait may have painted, so that only the update below counts.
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
    // A flight step due at once, or the next tick when this one came late, paints this tick's
    // changes with its own.
    const auto dueSoon = [&](const char* name) {
      const QTimer* due = timer(name);
      return due->isActive() && due->remainingTime() <= FieldWindow::kSharedRepaintMs;
    };
    if (stale || timer("Timer2")->isActive() || timer("Timer3")->isActive() || dueSoon("Timer1")) {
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

// Each picture the field's sprites can show, by id, as its file holds it.
std::map<int, QImage> picturesById(Field& field) {
  std::map<int, QImage> images;
  // Index 0 is left out; expectSpritesShown likewise skips a sprite whose picture id is 0.
  for (size_t art = 1; art < kLayoutArt.size(); ++art) {
    images[layoutPicture(LayoutArt(art)).id] =
        QImage(builtIn(kLayoutArt[art])).convertToFormat(QImage::Format_ARGB32);
  }
  for (const Figure* figure : kFigures) {
    // A figure without a picture member ends this loop at once. Directions count from 1 but files
    // from 0, so direction 4 reads files[3]; a null file means there is no picture for that
    // direction.
    for (int16_t direction = 1; figure->pictures && direction <= 4; ++direction) {
      if (const char* file = figure->files[size_t(direction - 1)]) {
        images[(field.*figure->pictures).entry(direction).id] =
            QImage(QCoreApplication::applicationDirPath() + "/" + file)
                .convertToFormat(QImage::Format_ARGB32);
      }
    }
  }
  return images;
}

// Checks that the image of the field shows each sprite's picture at its place, rounded to pixels,
// at every opaque pixel of it that nothing in front of it in the layout covers, as far as the
// window reaches.
void expectSpritesShown(const QImage& image, const std::map<std::string_view, Sprite>& sprites,
                        const std::map<int, QImage>& pictures) {
  // The rows are taken from front to back: each sprite is compared against the boxes gathered so
  // far and then adds its own. A different order would blame a sprite for pixels that another one
  // covers.
  std::vector<QRect> inFront;
  for (const LayoutRow& row : fieldLayout()) {
    if (row.kind != LayoutKind::sprite) {
      // A marking's outline may reach a few pixels past its box.
      constexpr int kOutline = 4;
      inFront.push_back(QRect(row.left / kTwipsPerPixel, row.top / kTwipsPerPixel,
                              row.width / kTwipsPerPixel, row.height / kTwipsPerPixel)
                            .adjusted(-kOutline, -kOutline, kOutline, kOutline));
      continue;
    }
    const Sprite& sprite = sprites.at(row.name);
    // A hidden or empty sprite is not added to inFront either, since it covers nothing.
    if (!sprite.Visible || sprite.Picture.id == 0) {
      continue;
    }
    const QImage& picture = pictures.at(sprite.Picture.id);
    const QPoint place(qRound(sprite.Left / kTwipsPerPixel), qRound(sprite.Top / kTwipsPerPixel));
    int checked = 0, wrong = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        const QPoint at = place + QPoint(x, y);
        // Pixels that are not fully opaque blend with what lies beneath, so their final colour
        // cannot be told from the picture alone.
        if (!image.rect().contains(at) || qAlpha(picture.pixel(x, y)) < 255 ||
            std::ranges::any_of(inFront, [&](const QRect& r) { return r.contains(at); })) {
          continue;
        }
        ++checked;
        wrong += (image.pixel(at) & RGB_MASK) != (picture.pixel(x, y) & RGB_MASK);
      }
    }
    // Without this, a sprite covered everywhere would pass with no pixel compared. One wholly
    // outside the image is exempt.
    if (image.rect().intersects(QRect(place, picture.size()))) {
      EXPECT_GT(checked, 0) << row.name << " lies behind others everywhere";
    }
    EXPECT_EQ(wrong, 0) << row.name << ": " << wrong << " of " << checked
                        << " pixels not its picture at " << sprite.Left << "," << sprite.Top;
    // The whole rectangle counts as covering, transparent parts included, so sprites seen through
    // those parts are not checked there.
    inFront.push_back(QRect(place, picture.size()));
  }
}

// A seeker placed 150 up and left of the glisp: wherever both step on the next tick, the glisp
// lands inside its catch window.
struct CatchCase {
  const char* who;
  // Selects which sprite is placed beside the glisp, so one test body serves both teams.
  Sprite Field::*seeker;
  QString message, team1, team2, verdict;
};

void PrintTo(const CatchCase& c, std::ostream* out) {
  *out << c.who;
}

class FieldCatchTest : public FieldWindowTest, public ::testing::WithParamInterface<CatchCase> {};

TEST_P(FieldCatchTest,
       TheMessageShowsTheGlispWhereTheCatchFoundItAndTheFiguresWhereTheTickLeftThem) {
  const CatchCase& c = GetParam();
  Field& field = form1->field();
  const std::map<int, QImage> pictures = picturesById(field);
  // Starts as true so that the test fails if the callback never runs.
  bool timersRanDuringMessage = true;
  QImage shown;
  std::map<std::string_view, Sprite> atMessage;
  // Runs while the message is up, the one moment when the field can still be seen as the catch
  // left it. Sprites are copied by value because the field goes away with its window.
  messages.whileShown = [&] {
    timersRanDuringMessage = anyTimerRuns();
    shown = form1->findChild<FieldView*>("field")->grab().toImage();
    for (const Figure* figure : kFigures) {
      atMessage.emplace(figure->name, field.*figure->sprite);
    }
  };
  // Clear of the pombel and every other figure in front of the glisp.
  testing::place(field.glisp, 3000, 3000);
  // 3000 - 150 = 2850 on both axes, the offset CatchCase relies on.
  testing::place(field.*c.seeker, 2850, 2850);
  const Sprite glispBefore = field.glisp;

  ASSERT_TRUE(QTest::qWaitFor([] { return testing::shownWindow("frmGameOver") != nullptr; }, 1000));
  EXPECT_EQ(messages.shown, QStringList{c.message});
  EXPECT_EQ(messages.owners, QStringList{"Form1"});
  EXPECT_FALSE(timersRanDuringMessage);
  ASSERT_FALSE(atMessage.empty());
  const Sprite& glisp = atMessage.at("glisp");
  EXPECT_TRUE(glisp.Visible);
  // Proves that the glisp moved before the catch, so the picture check cannot pass on the places
  // set by hand.
  EXPECT_TRUE(glisp.Left != glispBefore.Left || glisp.Top != glispBefore.Top) << "no tick ran";
  expectSpritesShown(shown, atMessage, pictures);

  QWidget* results = testing::shownWindow("frmGameOver");
  EXPECT_EQ(results->findChild<QLineEdit*>("Text1")->text(), c.team1);
  EXPECT_EQ(results->findChild<QLineEdit*>("Text2")->text(), c.team2);
  EXPECT_TRUE(results->findChild<QLabel*>(c.verdict)->isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return form1.isNull(); }, 1000));
}

INSTANTIATE_TEST_SUITE_P(Catches, FieldCatchTest,
                         ::testing::Values(CatchCase{"the user's seeker", &Field::player,
                                                     "You caught the glisp!", "150", "0", "win"},
                                           CatchCase{"the opponents' seeker", &Field::oppseeker,
                                                     "Other team caught the glisp", "0", "150",
                                                     "lose"}));

TEST_F(FieldWindowTest, AnOverflowInTheCoreEndsTheProgramWithItsMessage) {
  form1->field().player.Left = 1.0e6f;

  ::testing::internal::CaptureStderr();
  // The action passed in is empty, so the failure has to come from the window's own running with
  // the seeker at that far Left.
  EXPECT_EQ(testing::exitStatusAfter([] {}), 1);
  const std::string errors = ::testing::internal::GetCapturedStderr();

  // Must hold before shown[0] is read below.
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_TRUE(messages.shown[0].contains("out of range")) << messages.shown[0].toStdString();
  EXPECT_EQ(messages.owners, QStringList{"Form1"});
  // Searches instead of comparing the whole output, so other text on standard error does no harm.
  EXPECT_NE(errors.find(messages.shown[0].toStdString() + "\n"), std::string::npos) << errors;
  EXPECT_FALSE(anyTimerRuns());
}

}  // namespace
}  // namespace vantle
