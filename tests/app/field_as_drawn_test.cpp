#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QTest>
#include <QTimer>
#include <set>
#include <vector>

#include "../scene.h"
#include "app/field_view/field_view.h"
#include "app/windows/field_window.h"
#include "field/layout.h"
#include "shell_test.h"

namespace vantle {
namespace {

enum class Kind { timer, textBox, label, sprite, oval, rectangle, circle };

// One object of the field window as its layout describes it, places in twips.
struct Row {
  const char* name;
  Kind kind;
  int left, top, width, height;
  const char* text = nullptr;  // text boxes and labels
  bool on = true;              // timers: running; text boxes: enabled; sprites: shown
  QString picture = {};        // sprites: the picture file it shows, none when empty
  QColor fill = {}, border = {};
};

const QColor kFieldColour(64, 64, 0), kHoop(192, 192, 0), kWhite(255, 255, 255);

// The layout front to back: where two overlap, the earlier row is drawn in front. The window
// colour and the title text colour are the window system's.
std::vector<Row> fieldLayout(const QPalette& palette) {
  const QColor window = palette.color(QPalette::Base);
  const QColor titleText = palette.color(QPalette::HighlightedText);
  const QColor darkGreen(0, 64, 0);
  const QString dark = ":/art/krobber.gif", red = ":/art/pombel.gif", gold = ":/art/glisp.gif";
  const QString ownUp = ":/art/player1up.gif", ownLeft = ":/art/player1left.gif";
  const QString theirDown = ":/art/player2down.gif", theirLeft = ":/art/player2left.gif";
  // The set-up has given the user's seeker the up picture of its set, from the game's directory.
  const QString seekerUp = QCoreApplication::applicationDirPath() + "/player1up.gif";
  using K = Kind;
  return {
      {"Timer3", K::timer, 0, 0, 0, 0, nullptr, false},
      {"Timer2", K::timer, 0, 0, 0, 0, nullptr, false},
      {"team2", K::textBox, 13560, 10440, 1575, 285, "0", false},
      {"team1", K::textBox, 120, 10440, 1575, 285, "0", false},
      {"Timer1", K::timer, 0, 0, 0, 0, nullptr, true},
      {"Text1", K::textBox, 3960, 11040, 1815, 285, "Text1", true},
      {"Label2", K::label, 13560, 10200, 1575, 255, "Opponent Team:", true, {}, kWhite},
      {"Label1", K::label, 120, 10200, 975, 255, "Your Team:", true, {}, kWhite},
      {"krobber2", K::sprite, 10080, 3960, 540, 540, nullptr, true, dark},
      {"krobber", K::sprite, 7680, 6840, 540, 540, nullptr, true, dark},
      {"beater", K::sprite, 4440, 6600, 450, 1590, nullptr, true, ownUp},
      {"oppbeater", K::sprite, 4920, 1920, 450, 1590, nullptr, true, theirDown},
      {"oppchaser", K::sprite, 7680, 3120, 450, 1590, nullptr, true, theirDown},
      {"chaser", K::sprite, 7680, 6840, 450, 1590, nullptr, true, ownUp},
      {"pombel", K::sprite, 7560, 5040, 540, 540, nullptr, true, red},
      {"oppkeeper", K::sprite, 6960, 840, 1590, 450, nullptr, true, theirLeft},
      {"keeper", K::sprite, 5280, 9720, 1590, 450, nullptr, true, ownLeft},
      {"glisp", K::sprite, 7680, 5280, 270, 270, nullptr, false, gold},
      {"oppseeker", K::sprite, 3240, 840, 495, 1215},
      {"Shape9", K::oval, 10920, 10440, 2535, 255, nullptr, true, {}, {}, kHoop},
      {"Shape8", K::oval, 1920, 240, 2535, 255, nullptr, true, {}, {}, kHoop},
      {"Shape7", K::oval, 6480, 240, 2535, 255, nullptr, true, {}, {}, kHoop},
      {"Shape6", K::oval, 10920, 240, 2535, 255, nullptr, true, {}, {}, kHoop},
      {"Shape5", K::oval, 6480, 10440, 2535, 255, nullptr, true, {}, {}, kHoop},
      {"player", K::sprite, 14640, 7440, 450, 1590, nullptr, true, seekerUp},
      {"Shape4", K::oval, 1920, 10440, 2535, 255, nullptr, true, {}, {}, kHoop},
      {"Shape1", K::rectangle, 0, 5280, 15495, 135, nullptr, true, {}, window, titleText},
      {"Shape3", K::circle, 6840, 4320, 1935, 2055, nullptr, true, {}, kFieldColour, darkGreen},
      {"Shape2", K::circle, 6720, 4245, 2175, 2175, nullptr, true, {}, window, titleText},
  };
}

bool isShape(Kind kind) {
  return kind == Kind::oval || kind == Kind::rectangle || kind == Kind::circle;
}

QRect pixels(const Row& row) {
  return {row.left / 15, row.top / 15, row.width / 15, row.height / 15};
}

// A circle shape draws the circle of the shorter side of its box, in the box's middle.
QRect drawnBox(const Row& row) {
  if (row.kind != Kind::circle) {
    return pixels(row);
  }
  const int across = std::min(row.width, row.height);
  return QRect((row.left * 2 + row.width - across) / 30, (row.top * 2 + row.height - across) / 30,
               across / 15, across / 15);
}

// Places on a shape's outline, each with the colour the shape shows there: its border on each
// side the halfway bar leaves in view, its fill or the field within.
std::vector<std::pair<QPoint, QColor>> outlinePixels(const Row& row) {
  const QRect box = drawnBox(row);
  const QPoint middle = box.center();
  // A hoop's outline is 5 pixels wide, inside its box; the others' border is 1 pixel.
  const int in = row.kind == Kind::oval ? 2 : 0;
  std::vector<std::pair<QPoint, QColor>> seen{
      {{middle.x(), box.top() + in}, row.border},
      {{middle.x(), box.bottom() - in}, row.border},
      {{middle.x(), box.top() + in + 3}, row.kind == Kind::oval ? kFieldColour : row.fill},
  };
  if (row.kind != Kind::circle) {
    seen.push_back({{box.left() + in, middle.y()}, row.border});
    seen.push_back({{box.right() - in, middle.y()}, row.border});
    seen.push_back({middle, row.kind == Kind::oval ? kFieldColour : row.fill});
  }
  return seen;
}

// The pixels just beyond the outline pixels, where the shape's border must not show.
std::vector<QPoint> beyondOutline(const Row& row) {
  const QRect box = drawnBox(row);
  const QPoint middle = box.center();
  std::vector<QPoint> beyond{{middle.x(), box.top() - 1}, {middle.x(), box.bottom() + 1}};
  if (row.kind != Kind::circle) {
    beyond.push_back({box.left() - 1, middle.y()});
    beyond.push_back({box.right() + 1, middle.y()});
  }
  return beyond;
}

Sprite& sprite(FieldWindow& form1, const Row& row) {
  return form1.field().sprite(row.name);
}

class FieldAsDrawnTest : public testing::ShellTest {
 protected:
  FieldAsDrawnTest() {
    form1 =
        new FieldWindow(messages, QCoreApplication::applicationDirPath(), testing::pinnedRandom());
    // Large enough for every object of its layout.
    form1->resize(1100, 800);
    form1->show();
    view = form1->findChild<FieldView*>("field");
    rows = fieldLayout(form1->palette());
  }

  const Row& row(const char* name) const {
    return *std::ranges::find_if(rows, [&](const Row& r) { return QLatin1String(r.name) == name; });
  }
  // The window as it is drawn once the view has caught up with the field.
  QImage drawn() {
    view->refresh();
    return form1->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  void hideSprites() {
    for (const Row& r : rows) {
      if (r.kind == Kind::sprite) {
        sprite(*form1, r).Visible = false;
      }
    }
  }
  // A sprite shown as the red or the dark ball, that picture's middle at a pixel.
  void ballAt(const Row& r, LayoutArt ball, QPoint middle) {
    Sprite& shown = sprite(*form1, r);
    shown.show(layoutPicture(ball));
    shown.Visible = true;
    testing::place(shown, float((middle.x() - 18) * 15), float((middle.y() - 18) * 15));
  }

  QPointer<FieldWindow> form1;
  FieldView* view = nullptr;
  std::vector<Row> rows;
};

// Every object of the layout, and nothing else, where the layout puts it, as the live window and
// its view show it, front to back.
TEST_F(FieldAsDrawnTest, ShowsEveryObjectOfItsLayoutAtItsPlaceFrontToBack) {
  // As it opened; from here on the match stands still.
  std::set<QString> timers, boxes;
  for (const QTimer* timer : form1->findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) {
    timers.insert(timer->objectName());
  }
  for (const QLineEdit* box : form1->findChildren<QLineEdit*>()) {
    boxes.insert(box->objectName());
  }
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    if (r.kind == Kind::timer) {
      auto* timer = form1->findChild<QTimer*>(r.name, Qt::FindDirectChildrenOnly);
      ASSERT_NE(timer, nullptr);
      EXPECT_EQ(timer->interval(), 50);
      EXPECT_EQ(timer->isActive(), r.on);
      EXPECT_EQ(timers.erase(r.name), 1U);
    } else if (r.kind == Kind::sprite) {
      const Sprite& shown = sprite(*form1, r);
      EXPECT_EQ(shown.Left, float(r.left));
      EXPECT_EQ(shown.Top, float(r.top));
      EXPECT_EQ(shown.Width, r.width);
      EXPECT_EQ(shown.Height, r.height);
      EXPECT_EQ(shown.Visible, r.on);
    }
  }
  EXPECT_TRUE(timers.empty()) << "a timer the layout does not have";
  for (QTimer* timer : form1->findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) {
    timer->stop();
  }

  hideSprites();
  const QImage bare = drawn();
  QRegion marked;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const QRect box = pixels(r);
    switch (r.kind) {
      case Kind::timer:
        break;
      case Kind::textBox: {
        auto* textBox = form1->findChild<QLineEdit*>(r.name);
        ASSERT_NE(textBox, nullptr);
        EXPECT_EQ(QRect(textBox->mapTo(form1, QPoint()), textBox->size()), box);
        EXPECT_EQ(textBox->text(), r.text);
        EXPECT_EQ(textBox->isEnabled(), r.on);
        EXPECT_EQ(boxes.erase(r.name), 1U);
        marked += box;
        break;
      }
      case Kind::label: {
        const QFont font = form1->font();
        const auto ink = testing::inkBelowItsPlace(bare, box, r.text, font, r.fill);
        ASSERT_TRUE(ink.has_value()) << "no ink of its colour near its box";
        EXPECT_LE(std::abs(*ink), 2) << "its text shows " << *ink << " rows below its place";
        // Its text, in its colour from its top-left corner, where no text box lies over it.
        const QRect area = box.united(QRect(box.topLeft(), QFontMetrics(font).size(0, r.text)));
        QImage written(bare.size(), QImage::Format_RGB32);
        written.fill(kFieldColour);
        QPainter painter(&written);
        painter.setFont(font);
        painter.setPen(r.fill);
        painter.drawText(area, Qt::AlignLeft | Qt::AlignTop, r.text);
        painter.end();
        int unlike = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
          for (int x = area.left(); x <= area.right(); ++x) {
            unlike += !marked.contains(QPoint(x, y)) && written.pixel(x, y) != bare.pixel(x, y);
          }
        }
        EXPECT_EQ(unlike, 0) << "pixels unlike its text";
        marked += area;
        break;
      }
      case Kind::sprite: {
        // Alone on the field: its picture at its place, or nothing; nothing when hidden.
        Sprite& alone = sprite(*form1, r);
        alone.Visible = true;
        const QImage seen = drawn();
        alone.Visible = false;
        QImage expected = bare;
        if (r.picture.isEmpty()) {
          EXPECT_EQ(alone.Picture.id, 0);
        } else {
          const QImage picture(r.picture);
          ASSERT_FALSE(picture.isNull());
          EXPECT_EQ(QSize(alone.Picture.widthPx, alone.Picture.heightPx), picture.size());
          for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
              if (picture.pixelColor(x, y).alpha() == 255) {
                expected.setPixelColor(box.topLeft() + QPoint(x, y), picture.pixelColor(x, y));
              }
            }
          }
        }
        EXPECT_TRUE(seen == expected) << "not its picture alone at its place";
        alone.Visible = r.on;
        EXPECT_TRUE(drawn() == (r.on ? seen : bare))
            << "drawn though hidden, or hidden though shown";
        alone.Visible = false;
        break;
      }
      case Kind::oval:
      case Kind::rectangle:
      case Kind::circle:
        for (const auto& [place, colour] : outlinePixels(r)) {
          EXPECT_EQ(bare.pixelColor(place).name(), colour.name())
              << "at " << place.x() << "," << place.y();
        }
        for (const QPoint beyond : beyondOutline(r)) {
          EXPECT_TRUE(!bare.rect().contains(beyond) || bare.pixelColor(beyond) != r.border)
              << "at " << beyond.x() << "," << beyond.y();
        }
        marked += drawnBox(r);
        break;
    }
  }
  EXPECT_TRUE(boxes.empty()) << "a text box the layout does not have";
  int strays = 0;
  for (int y = 0; y < bare.height(); ++y) {
    for (int x = 0; x < bare.width(); ++x) {
      strays += bare.pixel(x, y) != kFieldColour.rgb() && !marked.contains(QPoint(x, y));
    }
  }
  EXPECT_EQ(strays, 0) << "pixels drawn outside every object of the layout";

  // Each drawn row in front of the next where they overlap: two sprites as two balls, a sprite
  // over a shape's outline or a label's letters. Where two shapes overlap, the front one's
  // outline lies on the one behind, as its outline pixels above show.
  std::vector<const Row*> drawnRows;
  for (const Row& r : rows) {
    if (r.kind == Kind::label || r.kind == Kind::sprite || isShape(r.kind)) {
      drawnRows.push_back(&r);
    }
  }
  const QColor redMiddle = QImage(":/art/pombel.gif").pixelColor(18, 18);
  for (size_t i = 0; i + 1 < drawnRows.size(); ++i) {
    const Row& front = *drawnRows[i];
    const Row& back = *drawnRows[i + 1];
    const bool frontMoves = front.kind == Kind::sprite, backMoves = back.kind == Kind::sprite;
    if (!frontMoves && !backMoves) {
      continue;
    }
    SCOPED_TRACE(std::string(front.name) + " in front of " + back.name);
    hideSprites();
    QPoint probe(100, 200);  // open field
    QColor expected = redMiddle;
    if (frontMoves && backMoves) {
      ballAt(front, LayoutArt::redBall, probe);
      ballAt(back, LayoutArt::darkBall, probe);
    } else {
      const Row& fixed = frontMoves ? back : front;
      if (fixed.kind == Kind::label) {
        // A pixel wholly of its letters' colour.
        probe = QPoint();
        const QRect box = pixels(fixed);
        for (int y = box.top(); y <= box.bottom() && probe.isNull(); ++y) {
          for (int x = box.left(); x <= box.right() && probe.isNull(); ++x) {
            if (bare.pixel(x, y) == fixed.fill.rgb()) {
              probe = {x, y};
            }
          }
        }
        ASSERT_FALSE(probe.isNull()) << "no letter of " << fixed.name;
      } else {
        probe = outlinePixels(fixed).front().first;
      }
      ballAt(frontMoves ? front : back, LayoutArt::redBall, probe);
      if (!frontMoves) {
        expected = bare.pixelColor(probe);
      }
    }
    EXPECT_EQ(drawn().pixelColor(probe).name(), expected.name());
  }
  // Text boxes are windows of their own, in front of a sprite that moves under one.
  for (const Row& r : rows) {
    if (r.kind == Kind::textBox) {
      hideSprites();
      ballAt(row("pombel"), LayoutArt::redBall, pixels(r).center());
      EXPECT_TRUE(drawn().copy(pixels(r)) == bare.copy(pixels(r)))
          << "the pombel shows through " << r.name;
    }
  }
}

// A goal at the top end is the user's team's: its 10 points show in the box at the left, under
// "Your Team:", and the opponents' box at the right still shows 0.
TEST_F(FieldAsDrawnTest, AGoalOfTheUsersTeamShowsInTheBoxAtTheLeft) {
  // On the top end line, inside the left hoop.
  testing::place(form1->field().pombel, 2000, 0);
  const auto shownAt = [&](const char* name) {
    auto* box = qobject_cast<QLineEdit*>(form1->childAt(pixels(row(name)).center()));
    return box == nullptr ? QString() : box->text();
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return shownAt("team1") != "0"; }, 1000));
  EXPECT_EQ(shownAt("team1"), "10");
  EXPECT_EQ(shownAt("team2"), "0");
}

}  // namespace
}  // namespace vantle
