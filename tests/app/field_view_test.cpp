#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <functional>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "../markings_alone.h"
#include "../scene.h"
#include "app/field_view/field_markings.h"
#include "app/field_view/field_view.h"
#include "app/field_view/picture_store.h"
#include "shell_test.h"

namespace vantle {
namespace {

// The field as the layout opens it; nothing is loaded, so only the layout's own art shows.
struct FieldViewTest : ::testing::Test {
  QImage rendered() {
    view.resize(1040, 760);
    return view.grab().toImage();
  }
  QColor window() const { return view.palette().color(QPalette::Base); }

  testing::Scene scene;
  Field& field = scene.field;
  PictureStore pictures{QCoreApplication::applicationDirPath()};
  FieldView view{field, pictures};
};

TEST_F(FieldViewTest, PaintsTheMarkingsBackToFront) {
  const QImage image = rendered();
  const QColor fieldColour(64, 64, 0);
  const struct {
    QPoint place;
    QColor colour;
    const char* what;
  } pixels[] = {
      {{100, 100}, fieldColour, "open field"},
      {{100, 356}, window(), "halfway bar"},
      {{452, 340}, window(), "ring, left of the centre"},
      {{470, 330}, fieldColour, "inside the ring"},
      {{434, 24}, QColor(192, 192, 0), "a hoop's outline"},
      {{520, 24}, fieldColour, "inside a hoop"},
  };
  for (const auto& pixel : pixels) {
    EXPECT_EQ(image.pixelColor(pixel.place).name(), pixel.colour.name()) << pixel.what;
  }
}

// Without sprites the window shows each marking painted alone, back to front, as the heatmap does.
TEST_F(FieldViewTest, WithoutSpritesShowsEachMarkingPaintedAloneBackToFront) {
  for (const LayoutRow& row : fieldLayout()) {
    if (row.kind == LayoutKind::sprite) {
      field.sprite(row.name).Visible = false;
    }
  }
  view.refresh();
  const QImage shown = rendered().convertToFormat(QImage::Format_RGB32);

  QImage painted(shown.size(), QImage::Format_RGB32);
  painted.fill(QColor(64, 64, 0));
  QPainter painter(&painted);
  paintMarkingsAlone(painter, view.palette(), view.font());
  painter.end();
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      ASSERT_EQ(shown.pixelColor(x, y).name(), painted.pixelColor(x, y).name()) << x << "," << y;
    }
  }
}

TEST_F(FieldViewTest, DrawsASpriteAtItsPlaceWithItsPictureInFrontOfTheMarkings) {
  const QImage red(QStringLiteral(":/art/pombel.gif"));
  // The pombel lies on the centre spot, over the bar and the ring.
  EXPECT_EQ(rendered().pixelColor(504 + 18, 336 + 18), red.pixelColor(18, 18));

  testing::place(field.pombel, 1500, 1507.6f);
  view.refresh();
  const QImage moved = rendered();
  EXPECT_EQ(moved.pixelColor(100 + 18, 101 + 18), red.pixelColor(18, 18));
  EXPECT_EQ(moved.pixelColor(504 + 18, 336 + 18), window());

  field.pombel.Visible = false;
  view.refresh();
  EXPECT_EQ(rendered().pixelColor(100 + 18, 101 + 18), QColor(64, 64, 0));
}

// 15 twips a pixel, to the nearest: every edge pixel of the picture lands where its place puts it.
TEST_F(FieldViewTest, DrawsASpriteAtItsPlaceRoundedToTheNearestPixel) {
  const QImage red =
      QImage(QStringLiteral(":/art/pombel.gif")).convertToFormat(QImage::Format_ARGB32);
  const struct {
    float left, top;
    QPoint corner;
  } cases[] = {
      {1507.6f, 1492.4f, {101, 99}},  // 100.51 and 99.49 pixels
      {1492.4f, 1507.6f, {99, 101}},
  };
  for (const auto& c : cases) {
    testing::place(field.pombel, c.left, c.top);
    view.refresh();
    const QImage shown = rendered();
    int wrong = 0;
    for (int y = -1; y <= red.height(); ++y) {
      for (int x = -1; x <= red.width(); ++x) {
        const bool picture = red.rect().contains(x, y) && red.pixelColor(x, y).alpha() == 255;
        const QColor expected = picture ? red.pixelColor(x, y) : QColor(64, 64, 0);
        wrong += shown.pixelColor(c.corner + QPoint(x, y)) != expected;
      }
    }
    EXPECT_EQ(wrong, 0) << "pixels unlike the picture with its corner at " << c.corner.x() << ","
                        << c.corner.y();
  }
}

// The field as the view's description draws it, from nothing: the field's colour, then each
// marking and each shown sprite's picture back to front, a sprite at its place in whole pixels.
QImage fieldFromScratch(Field& field, const PictureStore& pictures, const QWidget& view) {
  QImage image(view.size(), QImage::Format_RGB32);
  image.fill(QColor(64, 64, 0));
  QPainter painter(&image);
  for (const LayoutRow& row : std::views::reverse(fieldLayout())) {
    if (isMarking(row.kind)) {
      paintMarking(painter, layoutMarking(row, view.palette(), view.font()));
    } else if (row.kind == LayoutKind::sprite) {
      const Sprite& sprite = field.sprite(row.name);
      if (sprite.Visible && sprite.Picture.id != 0) {
        painter.drawPixmap(qRound(sprite.Left / 15), qRound(sprite.Top / 15),
                           pictures.pixmap(sprite.Picture.id));
      }
    }
  }
  return image;
}

// Where two images of one size first differ, outside the rectangles skipped.
std::optional<QPoint> firstDifference(const QImage& a, const QImage& b,
                                      std::span<const QRect> skipped = {}) {
  const QImage left = a.convertToFormat(QImage::Format_RGB32);
  const QImage right = b.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < left.height(); ++y) {
    for (int x = 0; x < left.width(); ++x) {
      if (left.pixel(x, y) != right.pixel(x, y) &&
          std::ranges::none_of(skipped, [&](const QRect& r) { return r.contains(x, y); })) {
        return QPoint(x, y);
      }
    }
  }
  return std::nullopt;
}

// The view shown in a window of its own, with two text boxes over it where the field window has
// its score boxes: one disabled, one with the focus.
struct ShownFieldViewTest : ::testing::Test {
  ShownFieldViewTest() {
    window.resize(1040, 760);
    view->setGeometry(window.rect());
    for (QLineEdit* box : boxes) {
      box->setText(QStringLiteral("150"));
    }
    boxes[0]->setGeometry(8, 696, 105, 19);
    boxes[0]->setEnabled(false);
    boxes[1]->setGeometry(904, 696, 105, 19);
    boxes[1]->setFocus();
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  // What the window shows now, as its backing store holds it.
  QImage onScreen() const {
    return window.screen()->grabWindow(window.winId()).toImage().copy(view->geometry());
  }

  testing::Scene scene;
  Field& field = scene.field;
  PictureStore pictures{QCoreApplication::applicationDirPath()};
  QWidget window;
  FieldView* view = new FieldView(field, pictures, &window);
  std::array<QLineEdit*, 2> boxes{new QLineEdit(view), new QLineEdit(view)};
};

TEST_F(ShownFieldViewTest, AfterEachRepaintTheWindowShowsWhatAWholePaintOfTheFieldShows) {
  const auto step = [&](Sprite& sprite, float left, float top) {
    return [&sprite, left, top] { testing::place(sprite, left, top); };
  };
  std::vector<std::pair<std::string, std::function<void()>>> steps;
  // The pombel across the ring, the bar and its left edge, a few pixels an event.
  for (int i = 0; i < 12; ++i) {
    steps.emplace_back("pombel " + std::to_string(i),
                       step(field.pombel, 6900.f + 45 * i, 4200.f + 97.5f * i));
  }
  // The user's seeker over a hoop at the top, and the keeper crossing it there.
  for (int i = 0; i < 6; ++i) {
    steps.emplace_back("player " + std::to_string(i),
                       step(field.player, 6600.f + 40 * i, 25.f * i));
    steps.emplace_back("keeper " + std::to_string(i), step(field.keeper, 6000.f + 60 * i, 200));
  }
  // A krobber along the bottom, under the score boxes' edges and corners and the labels.
  for (int i = 0; i < 14; ++i) {
    steps.emplace_back("krobber " + std::to_string(i), step(field.krobber, 15.f * 7 * i, 9960));
    steps.emplace_back("krobber2 " + std::to_string(i),
                       step(field.krobber2, 13200.f + 15 * 9 * i, 9900.f + 4 * i));
  }
  steps.emplace_back("a picture changed",
                     [&] { field.player.show(layoutPicture(LayoutArt::team2Left)); });
  steps.emplace_back("a sprite hidden over others", [&] {
    testing::place(field.chaser, 7500, 5000);
    field.pombel.Visible = false;
  });
  steps.emplace_back("shown again", [&] { field.pombel.Visible = true; });

  for (const auto& [what, change] : steps) {
    change();
    view->refresh();
    const QImage shown = onScreen();
    const std::optional<QPoint> stale = firstDifference(shown, view->grab().toImage());
    ASSERT_FALSE(stale) << what << ": the window differs from a whole paint at " << stale->x()
                        << "," << stale->y();
    std::vector<QRect> boxPlaces;
    for (const QLineEdit* box : boxes) {
      boxPlaces.push_back(box->geometry());
    }
    const std::optional<QPoint> wrong =
        firstDifference(shown, fieldFromScratch(field, pictures, *view), boxPlaces);
    ASSERT_FALSE(wrong) << what << ": the field differs from one drawn from scratch at "
                        << wrong->x() << "," << wrong->y();
  }
}

}  // namespace
}  // namespace vantle
