#include <QAbstractButton>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <span>

#include "app/windows/results_window.h"
#include "app/windows/start_window.h"
#include "shell_test.h"

namespace vantle {
namespace {

// The start and results windows' objects as their layouts describe them, places in twips, and
// what the live widgets show of each.

enum class Kind { label, textBox, button };

// "MS Sans Serif" and "News Gothic MT" as the game stands them in for, and the window's own font.
enum class Face { sans, condensed, windowsOwn };

// The text a row must show: as written, a pattern for a text the layout leaves to the game, or
// the score the results window was opened with.
struct Text {
  // value matters only for written and like. The score kinds are compared with the fixture's user
  // and opponent, which change from case to case.
  enum class Is { written, like, userScore, opponentScore } is;
  QString value = {};
};
Text said(const char* text) {
  return {Text::Is::written, QString::fromUtf8(text)};
}
// The pattern may match anywhere in the text, so it needs its own anchor to tie an end; a bare .+
// just asks for some text.
Text like(const char* pattern) {
  return {Text::Is::like, QString::fromUtf8(pattern)};
}
const Text kUserScore{Text::Is::userScore}, kOpponentScore{Text::Is::opponentScore};

// When the row is shown: the results window shows one verdict of three.
enum class Shown { always, onWin, onLoss, onTie };

// Not every field counts in every row: windowsOwn leaves points and bold unused, and fitsText
// leaves width and height unused.
struct Row {
  const char* name;
  Kind kind;
  int left, top, width, height;
  Text text;
  Face face;
  // Turned into pixels by 4/3 and rounded: 13.5 points are 18 pixels, 21.75 are 29.
  double points;
  bool bold;
  QColor colour;  // a label's text; elsewhere the window system's
  bool fitsText;
  Shown shown = Shown::always;
};

// A pixel of what the window paints itself, at a place in pixels.
struct Pixel {
  const char* what;
  QPoint place;
  QColor colour;
};

// Fifteen twips make one pixel at 96 dots per inch, so Label6 at (600, 2040) lies at pixel (40,
// 136). Integer division drops any remainder.
QRect twips(int left, int top, int width, int height) {
  return {left / 15, top / 15, width / 15, height / 15};
}

const QColor kWhite(255, 255, 255), kSky(128, 255, 255), kPeach(255, 192, 128), kRed(192, 0, 0);

// Front to back.
const Row kStart[] = {
    {"Label6", Kind::label, 600, 2040, 3165, 435, like(".+"), Face::sans, 18, true, kSky, true},
    {"Label5", Kind::label, 2160, 7680, 8775, 375, like(R"(gameplay.*\b[\w.]+@[\w.]+\.\w+$)"),
     Face::windowsOwn, 0, false, QColor(0, 128, 128), false},
    {"Label4", Kind::label, 6480, 5760, 795, 555, said("exit"), Face::sans, 24, true, kPeach, true},
    {"Label3", Kind::label, 4800, 4800, 945, 555, said("play"), Face::sans, 24, true, kPeach, true},
    {"Label2", Kind::label, 3360, 2640, 11655, 435,
     said("this demo definetly doesn't include pretty pictures and fancy menus"), Face::sans, 18,
     true, kSky, true},
    {"Label1", Kind::label, 480, 1080, 5655, 885, said("Vantle Demo"), Face::condensed, 36, true,
     QColor(255, 255, 128), true},
};

// Also front to back. Boxes do overlap here: Label3 reaches down to 1560 + 735 = 2295 twips while
// Text2 starts at 2160, so Text2 has to stay listed before it. The three verdict labels lie over
// one another as well.
const Row kResults[] = {
    {"Command1",
     Kind::button,
     3840,
     5880,
     1935,
     1095,
     said("Click to Continue"),
     Face::sans,
     13.5,
     false,
     {},
     false},
    {"Text2",
     Kind::textBox,
     5760,
     2160,
     3615,
     615,
     kOpponentScore,
     Face::sans,
     18,
     false,
     {},
     false},
    {"Text1", Kind::textBox, 360, 2160, 3615, 615, kUserScore, Face::sans, 18, false, {}, false},
    {"Label4", Kind::label, 3480, 3600, 3060, 885, said("tie game"), Face::condensed, 36, true,
     QColor(0, 192, 192), true, Shown::onTie},
    {"lose", Kind::label, 3480, 3600, 2880, 885, said("you lose"), Face::condensed, 36, true,
     QColor(128, 0, 0), true, Shown::onLoss},
    {"win", Kind::label, 3000, 3600, 3975, 885, said("YOU WIN!!!"), Face::condensed, 36, true,
     kWhite, true, Shown::onWin},
    {"Label3", Kind::label, 5760, 1560, 3615, 735, said("Opponent Team:"), Face::condensed, 21.75,
     false, kWhite, false},
    {"Label2", Kind::label, 360, 1560, 2535, 735, said("Your Team:"), Face::condensed, 21.75, false,
     kWhite, false},
    {"Label1", Kind::label, 360, 240, 8775, 735, said("T h e   R e s u l t s : "), Face::condensed,
     21.75, false, kWhite, false},
};

// The widget must be a label, a line edit or a button, as the last cast is used without a null
// check.
QString shownText(QWidget* widget) {
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    return label->text();
  }
  if (auto* box = qobject_cast<QLineEdit*>(widget)) {
    return box->text();
  }
  return qobject_cast<QAbstractButton*>(widget)->text();
}

bool isOfKind(QWidget* widget, Kind kind) {
  switch (kind) {
    case Kind::label:
      return qobject_cast<QLabel*>(widget) != nullptr;
    case Kind::textBox:
      return qobject_cast<QLineEdit*>(widget) != nullptr;
    case Kind::button:
      return qobject_cast<QAbstractButton*>(widget) != nullptr;
  }
  return false;
}

// Where two widgets overlap, the one made later lies in front: the order of its parent's children.
bool inFront(const QWidget* front, const QWidget* back) {
  // Both widgets must have the same parent: one missing from this list would get index -1 and
  // count as lying behind.
  const QObjectList& children = front->parentWidget()->children();
  return children.indexOf(front) > children.indexOf(back);
}

class WindowAsDrawnTest : public testing::ShellTest {
 protected:
  // Large enough for every object of its layout.
  void open(QWidget* opened) {
    window = opened;
    window->resize(1100, 800);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }

  // Each row as the user sees it, then the rows in front of the rows they overlap.
  void checkRows(std::span<const Row> rows, Shown verdict = Shown::always) {
    // One grab serves all rows, so nothing may change in the window while they are checked.
    const QImage shown = window->grab().toImage();
    std::vector<QWidget*> widgets;
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      // Direct children only, so that a namesake deeper down is not taken and inFront can compare
      // siblings.
      auto* widget = window->findChild<QWidget*>(row.name, Qt::FindDirectChildrenOnly);
      ASSERT_NE(widget, nullptr);
      // Kept in step with rows, so that the overlap check can use one index for both.
      widgets.push_back(widget);
      EXPECT_TRUE(isOfKind(widget, row.kind));
      // A verdict label that is hidden still has its text, font and place checked; just its
      // visibility and the search for its ink depend on the verdict.
      const bool visible = row.shown == Shown::always || row.shown == verdict;
      EXPECT_EQ(widget->isVisible(), visible);

      const QString text = shownText(widget);
      switch (row.text.is) {
        case Text::Is::written:
          EXPECT_EQ(text, row.text.value);
          break;
        case Text::Is::like:
          EXPECT_TRUE(QRegularExpression(row.text.value).match(text).hasMatch())
              << text.toStdString();
          break;
        case Text::Is::userScore:
          EXPECT_EQ(text, user);
          break;
        case Text::Is::opponentScore:
          EXPECT_EQ(text, opponent);
          break;
      }
      if (row.kind == Kind::textBox) {
        EXPECT_TRUE(widget->isEnabled() && !qobject_cast<QLineEdit*>(widget)->isReadOnly())
            << "not editable";
      }

      // QFontInfo reports the font actually matched, not the one asked for, so a substitute font
      // that is not installed shows up here.
      const QFontInfo font(widget->font());
      const QFontInfo windows(window->font());
      // Indexed by Face, so the order must follow sans, condensed. windowsOwn has no entry and is
      // sorted out before the lookup.
      const char* families[] = {"Liberation Sans", "Liberation Sans Narrow"};
      EXPECT_EQ(font.family(),
                row.face == Face::windowsOwn ? windows.family() : families[int(row.face)]);
      // Points at 96 dots per inch.
      EXPECT_EQ(font.pixelSize(),
                row.face == Face::windowsOwn ? windows.pixelSize() : qRound(row.points * 4 / 3));
      EXPECT_EQ(font.bold(), row.face == Face::windowsOwn ? windows.bold() : row.bold);

      const QRect layoutBox = twips(row.left, row.top, row.width, row.height);
      EXPECT_EQ(widget->pos(), layoutBox.topLeft());
      // A fitting widget takes the size its text measures in the font in use, which may differ
      // from the layout's numbers; its corner still has to match the layout.
      EXPECT_EQ(widget->size(), row.fitsText
                                    ? QFontMetrics(widget->font()).size(Qt::TextSingleLine, text)
                                    : layoutBox.size());

      if (row.kind == Kind::label) {
        // name() gives #rrggbb, so alpha plays no part in the comparison.
        EXPECT_EQ(widget->palette().color(QPalette::WindowText).name(), row.colour.name());
        // A hidden label leaves no ink in the grab.
        if (visible) {
          const auto ink = testing::inkBelowItsPlace(shown, widget->geometry(), text,
                                                     widget->font(), row.colour);
          // The offset may be absent, so it is asserted before it is read. A failure here leaves
          // checkRows at once, skipping the remaining rows and the overlaps.
          ASSERT_TRUE(ink.has_value()) << "no ink of its colour near its box";
          EXPECT_LE(std::abs(*ink), 2) << "its text shows " << *ink << " rows below its place";
        }
      }
    }
    // Takes each pair once, with the earlier row as the one in front. Geometry decides, not
    // visibility, so hidden verdict labels are held to their order too.
    for (size_t front = 0; front < widgets.size(); ++front) {
      for (size_t back = front + 1; back < widgets.size(); ++back) {
        if (widgets[front]->geometry().intersects(widgets[back]->geometry())) {
          EXPECT_TRUE(inFront(widgets[front], widgets[back]))
              << rows[front].name << " behind " << rows[back].name;
        }
      }
    }
  }

  void checkPixels(std::span<const Pixel> pixels) {
    const QImage shown = window->grab().toImage();
    for (const Pixel& pixel : pixels) {
      EXPECT_EQ(shown.pixelColor(pixel.place).name(), pixel.colour.name()) << pixel.what;
    }
  }

  QPointer<QWidget> window;
  // Needed only for rows with a score text; the start window has none, so its test leaves them
  // empty.
  QString user, opponent;
};

TEST_F(WindowAsDrawnTest, StartWindowShowsItsRowsAndItsPanel) {
  QWidget hiddenSplash;
  hiddenSplash.show();
  hiddenSplash.hide();
  open(new StartWindow(messages, QCoreApplication::applicationDirPath()));
  checkRows(kStart);

  // Shape1: the pale panel, with a 1-pixel border in the window-text colour, behind the labels.
  const QRect panel = twips(4320, 4320, 3615, 2535);
  const QColor border = window->palette().color(QPalette::WindowText);
  const int middle = panel.center().y(), across = panel.center().x();
  // The panel covers x 288 to 528 and y 288 to 456. QRect's right() and bottom() are the last
  // pixels inside, so one pixel further is already background. The inside sample at x 292 keeps
  // clear of "play", which starts at x 320.
  const Pixel pixels[] = {
      {"inside, left of play", {panel.left() + 4, middle}, QColor(192, 255, 192)},
      {"left border", {panel.left(), middle}, border},
      {"right border", {panel.right(), middle}, border},
      {"top border", {across, panel.top()}, border},
      {"bottom border", {across, panel.bottom()}, border},
      {"left of the panel", {panel.left() - 1, middle}, kRed},
      {"below the panel", {across, panel.bottom() + 1}, kRed},
  };
  checkPixels(pixels);
}

TEST_F(WindowAsDrawnTest, ResultsWindowShowsItsRowsForEachVerdictInItsFrame) {
  // The scores differ in both directions and then match, so each of the three verdict labels gets
  // its turn to be the visible one.
  const struct {
    const char *user, *opponent;
    Shown verdict;
  } cases[] = {
      {"150", "0", Shown::onWin}, {"0", "150", Shown::onLoss}, {"150", "150", Shown::onTie}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.user) + " to " + c.opponent);
    user = c.user;
    opponent = c.opponent;
    open(new ResultsWindow(messages, user, opponent));
    checkRows(kResults, c.verdict);

    // Line1 to Line4: a frame 3 pixels wide from (120, 120) to (9600, 8040).
    const QRect frame(QPoint(120 / 15, 120 / 15), QPoint(9600 / 15, 8040 / 15));
    const QColor line(192, 192, 0);
    // The frame runs from (8, 8) to (640, 536), which puts this at (324, 272).
    const QPoint middle = frame.center();
    const Pixel pixels[] = {
        {"Line2, left", {frame.left(), middle.y()}, line},
        {"Line1, right", {frame.right(), middle.y()}, line},
        {"Line3, top", {middle.x(), frame.top()}, line},
        {"Line4, bottom", {middle.x(), frame.bottom()}, line},
        {"outside Line2", {frame.left() - 3, middle.y()}, kRed},
        {"inside Line2", {frame.left() + 3, middle.y()}, kRed},
        {"outside Line4", {middle.x(), frame.bottom() + 3}, kRed},
        {"inside Line4", {middle.x(), frame.bottom() - 3}, kRed},
    };
    checkPixels(pixels);
    window->close();
  }
}

}  // namespace
}  // namespace vantle
