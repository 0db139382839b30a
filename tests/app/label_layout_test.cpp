#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

#include "app/field_window.h"
#include "app/results_window.h"
#include "app/start_window.h"
#include "shell_test.h"

namespace vantle {
namespace {

enum class Window { start, results, field };

// One label as its window's layout gives it, places in twips.
struct LabelRow {
  Window window;
  const char* name;
  QString text;
  int left, top, width, height;
  QColor colour;
  bool fitsText;
  QString user = {}, opponent = {};  // the results window's scores, to show its verdict
};

void PrintTo(const LabelRow& row, std::ostream* out) {
  constexpr const char* kWindows[] = {"frmStart", "frmGameOver", "Form1"};
  *out << kWindows[int(row.window)] << "." << row.name;
}

const QColor kWhite(255, 255, 255), kSky(128, 255, 255), kPeach(255, 192, 128);

const LabelRow kLabels[] = {
    {Window::start, "Label6", "a Vantle project game", 600, 2040, 3165, 435, kSky, true},
    {Window::start, "Label5", "Tell us what you think of the gameplay: feedback@vantle.example.org",
     2160, 7680, 8775, 375, QColor(0, 128, 128), false},
    {Window::start, "Label4", "exit", 6480, 5760, 795, 555, kPeach, true},
    {Window::start, "Label3", "play", 4800, 4800, 945, 555, kPeach, true},
    {Window::start, "Label2", "this demo definetly doesn't include pretty pictures and fancy menus",
     3360, 2640, 11655, 435, kSky, true},
    {Window::start, "Label1", "Vantle Demo", 480, 1080, 5655, 885, QColor(255, 255, 128), true},
    {Window::results, "Label4", "tie game", 3480, 3600, 3060, 885, QColor(0, 192, 192), true, "150",
     "150"},
    {Window::results, "lose", "you lose", 3480, 3600, 2880, 885, QColor(128, 0, 0), true, "0",
     "150"},
    {Window::results, "win", "YOU WIN!!!", 3000, 3600, 3975, 885, kWhite, true, "150", "0"},
    {Window::results, "Label3", "Opponent Team:", 5760, 1560, 3615, 735, kWhite, false},
    {Window::results, "Label2", "Your Team:", 360, 1560, 2535, 735, kWhite, false},
    {Window::results, "Label1", "T h e   R e s u l t s : ", 360, 240, 8775, 735, kWhite, false},
    // The field's labels are drawn by the field itself, in the window's font.
    {Window::field, "Label2", "Opponent Team:", 13560, 10200, 1575, 255, kWhite, false},
    {Window::field, "Label1", "Your Team:", 120, 10200, 975, 255, kWhite, false},
};

class LabelLayoutTest : public testing::ShellTest, public ::testing::WithParamInterface<LabelRow> {
 protected:
  QWidget* open(const LabelRow& row) {
    const QString pictures = QCoreApplication::applicationDirPath();
    switch (row.window) {
      case Window::start:
        window = new StartWindow(messages, pictures);
        break;
      case Window::results:
        window = new ResultsWindow(messages, row.user.isEmpty() ? "0" : row.user,
                                   row.opponent.isEmpty() ? "0" : row.opponent);
        break;
      case Window::field:
        window = new FieldWindow(messages, pictures);
        break;
    }
    // Large enough for every object of its layout.
    window->resize(1100, 800);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    return window;
  }

  QPointer<QWidget> window;
};

bool near(QRgb pixel, const QColor& colour) {
  constexpr int kTolerance = 24;
  return std::abs(qRed(pixel) - colour.red()) <= kTolerance &&
         std::abs(qGreen(pixel) - colour.green()) <= kTolerance &&
         std::abs(qBlue(pixel) - colour.blue()) <= kTolerance;
}

// The topmost row with a pixel of the colour, among some columns and rows of the image.
std::optional<int> topInk(const QImage& image, const QRect& area, const QColor& colour) {
  for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), image.height() - 1); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (near(image.pixel(x, y), colour)) {
        return y;
      }
    }
  }
  return std::nullopt;
}

// A label's text from the top-left of its box: its ink begins where the font puts the top of
// those letters below a first line's top. A label fitting its text has that text's size.
TEST_P(LabelLayoutTest, StandsInItsPlaceWithItsTextFromTheTopOfItsBox) {
  const LabelRow& row = GetParam();
  QWidget* shown = open(row);
  const QRect layoutBox(row.left / 15, row.top / 15, row.width / 15, row.height / 15);
  QFont font = shown->font();
  QRect box = layoutBox;
  if (row.window != Window::field) {
    auto* label = shown->findChild<QLabel*>(row.name);
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), row.text);
    font = label->font();
    box = label->geometry();
    EXPECT_EQ(box.topLeft(), layoutBox.topLeft());
    const QSize textSize = QFontMetrics(font).size(Qt::TextSingleLine, row.text);
    EXPECT_EQ(box.size(), row.fitsText ? textSize : layoutBox.size());
  }

  // The first letters suffice, and stay clear of any neighbour's text.
  const QString first = row.text.left(3);
  const QFontMetrics metrics(font);
  const int expected = box.top() + metrics.ascent() + metrics.tightBoundingRect(first).top();
  const QRect searched(box.left(), box.top() - 12,
                       std::min(box.width(), metrics.horizontalAdvance(first)), box.height() + 24);
  const std::optional<int> ink = topInk(shown->grab().toImage(), searched, row.colour);
  ASSERT_TRUE(ink.has_value()) << "no ink of its colour near its box";
  EXPECT_LE(std::abs(*ink - expected), 2) << "ink from row " << *ink << ", box from " << box.top();
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, LabelLayoutTest, ::testing::ValuesIn(kLabels));

}  // namespace
}  // namespace vantle
