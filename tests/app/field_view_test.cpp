#include <QImage>
#include <QPainter>

#include "../scene.h"
#include "app/field_markings.h"
#include "app/field_view.h"
#include "app/picture_store.h"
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

// The simulator's heatmap paints its field with paintMarkings; the window must show that field.
TEST_F(FieldViewTest, WithoutSpritesShowsTheFieldThatPaintMarkingsPaints) {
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
  paintMarkings(painter, view.palette(), view.font());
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

}  // namespace
}  // namespace vantle
