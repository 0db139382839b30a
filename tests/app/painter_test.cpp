#include "painter_test.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QtMath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "../scene.h"
#include "app/field_view/field_widgets.h"
#include "app/field_view/picture_store.h"
#include "app/looks/window_looks.h"
#include "app/windows/start_window.h"
#include "field/layout.h"
#include "shell_test.h"

namespace vantle {
namespace {

constexpr int kSettleBoundMs = 5000;

// The field laid out in a window as the field window lays it out, shown on the run's display at
// its scale factor, whichever painter the view takes there.
struct PainterTest : ::testing::Test {
  void SetUp() override {
    if (!testing::serverProblem.isEmpty()) {
      GTEST_SKIP() << testing::serverProblem.toStdString();
    }
    widgets = layOutField(window, field, pictures);
    window.resize(1040, 760);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The view's first refresh starts a Wayland scene where one serves.
    widgets.view->refresh();
    ASSERT_TRUE(settled());
  }

  // What the display shows of the window, in its device pixels; natively on Wayland, the whole
  // of weston's output, as the X server it runs in holds it.
  QImage onScreen() const {
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
      return westonsOutput();
    }
    return window.screen()
        ->grabWindow(window.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  static QImage westonsOutput() {
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
        xcb_get_image_reply(x,
                            xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0,
                                          screen->width_in_pixels, screen->height_in_pixels, ~0U),
                            nullptr),
        &std::free);
    QImage shown;
    if (image != nullptr && image->depth == 24) {
      shown = QImage(xcb_get_image_data(image.get()), screen->width_in_pixels,
                     screen->height_in_pixels, QImage::Format_RGB32)
                  .copy();
    }
    xcb_disconnect(x);
    return shown;
  }
  // Once a few looks some turns of the event loop apart agree, what they show: the server may
  // still be drawing what it was sent, and a compositor shows it at its next frame.
  bool settled() {
    constexpr int kLooksAlike = 4;
    QElapsedTimer waited;
    waited.start();
    QImage before = onScreen();
    int alike = 1;
    while (waited.elapsed() < kSettleBoundMs) {
      QTest::qWait(20);
      QImage now = onScreen();
      alike = now == before ? alike + 1 : 1;
      if (alike == kLooksAlike) {
        last = now;
        return true;
      }
      before = now;
    }
    return false;
  }
  // Where two looks at the window first differ, outside the text boxes.
  std::optional<QPoint> firstDifference(const QImage& a, const QImage& b) const {
    if (a.size() != b.size()) {
      return QPoint(-1, -1);
    }
    const qreal density = window.devicePixelRatioF();
    std::vector<QRect> boxes;
    for (const QWidget* box : {widgets.team1, widgets.team2, widgets.text1}) {
      const QRect place = box->geometry();
      boxes.push_back(QRect((place.topLeft() - QPoint(1, 1)) * density,
                            (place.bottomRight() + QPoint(2, 2)) * density));
    }
    for (int y = 0; y < a.height(); ++y) {
      for (int x = 0; x < a.width(); ++x) {
        if (a.pixel(x, y) != b.pixel(x, y) &&
            std::ranges::none_of(boxes, [&](const QRect& r) { return r.contains(x, y); })) {
          return QPoint(x, y);
        }
      }
    }
    return std::nullopt;
  }

  // Every figure a few pixels each way, in whole and half pixels, a refresh a step as a match
  // gives, then back where it stood.
  void walkTheFiguresAndBack() { walkTheFiguresAndBack(field, *widgets.view); }
  void walkTheFiguresAndBack(Field& field, FieldView& view) {
    std::vector<std::pair<Sprite*, QPointF>> figures;
    for (const LayoutRow& row : fieldLayout()) {
      if (row.kind == LayoutKind::sprite) {
        Sprite& sprite = field.sprite(row.name);
        figures.emplace_back(&sprite, QPointF(sprite.Left, sprite.Top));
      }
    }
    const struct {
      float right, down;  // twips a step
      int steps;
    } legs[] = {{15, 0, 5},      {0, 15, 5},        {-15, 0, 5},        {0, -15, 5},
                {7.5f, 7.5f, 5}, {-7.5f, -7.5f, 5}, {22.5f, -22.5f, 3}, {-22.5f, 22.5f, 3}};
    QPointF way;
    for (const auto& leg : legs) {
      for (int i = 0; i < leg.steps; ++i) {
        way += QPointF(leg.right, leg.down);
        for (const auto& [sprite, start] : figures) {
          testing::place(*sprite, float(start.x() + way.x()), float(start.y() + way.y()));
        }
        view.refresh();
        QCoreApplication::processEvents();
      }
    }
    for (const auto& [sprite, start] : figures) {
      testing::place(*sprite, float(start.x()), float(start.y()));
    }
    view.refresh();
  }
  // Once its answer comes, the server has done what was sent before it.
  static void roundTrip(xcb_connection_t* x) {
    std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
  }

  testing::Scene scene;
  Field& field = scene.field;
  PictureStore pictures{QCoreApplication::applicationDirPath()};
  QWidget window;
  FieldWidgets widgets{};
  QImage last;  // the last settled look
};

// A figure's way across the field, in whole and half pixels, then back where it began: what it
// passed over is the field again, at every density (a fractional one puts its edges between
// device pixels).
TEST_F(PainterTest, FiguresLeaveNothingWhereTheyPassed) {
  const QImage before = last;
  walkTheFiguresAndBack();
  ASSERT_TRUE(settled());
  const std::optional<QPoint> wrong = firstDifference(last, before);
  EXPECT_FALSE(wrong) << "at " << QGuiApplication::platformName().toStdString() << ", density "
                      << window.devicePixelRatioF() << ", the window's device pixel " << wrong->x()
                      << "," << wrong->y() << " is not what it was before the figures passed";
}

// Where anything is drawn over a background: the bounding box of the places of other colours,
// those of weston's pointer left out (a place no more than 48 pixels each way, wherever the
// compositor puts the pointer).
QRect drawnOver(const QImage& image, QRgb background) {
  constexpr int kPointerReach = 48;
  std::vector<bool> seen(size_t(image.width()) * size_t(image.height()));
  const auto index = [&](const QPoint& p) {
    return size_t(p.y()) * size_t(image.width()) + size_t(p.x());
  };
  QRect drawn;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (seen[index({x, y})] || image.pixel(x, y) == background) {
        continue;
      }
      // The place of touching pixels this one is of.
      QRect place;
      std::vector<QPoint> next{{x, y}};
      seen[index({x, y})] = true;
      while (!next.empty()) {
        const QPoint p = next.back();
        next.pop_back();
        place |= QRect(p, QSize(1, 1));
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
          const QPoint q = p + step;
          if (image.rect().contains(q) && !seen[index(q)] && image.pixel(q) != background) {
            seen[index(q)] = true;
            next.push_back(q);
          }
        }
      }
      if (place.width() > kPointerReach || place.height() > kPointerReach) {
        drawn |= place;
      }
    }
  }
  return drawn;
}

// Each figure's picture shows at its place, in the window's device pixels, whichever painter
// draws it: its middle pixel where the field lays its middle.
TEST_F(PainterTest, EachFigureShowsAtItsPlace) {
  // Apart, clear of the markings in front of them and of the text boxes.
  int apart = 0;
  for (const LayoutRow& row : fieldLayout()) {
    if (row.kind == LayoutKind::sprite) {
      testing::place(field.sprite(row.name), float(15 * (40 + apart % 4 * 150)),
                     float(15 * (90 + apart / 4 * 110)));
      ++apart;
    }
  }
  widgets.view->refresh();
  ASSERT_TRUE(settled());
  const qreal density = window.devicePixelRatioF();
  // Natively on Wayland the look is of the whole output: the view's top left is the corner of
  // the field's colour there.
  QPoint inside;
  if (QGuiApplication::platformName() == QLatin1String("wayland")) {
    const QRgb fieldColour = qRgb(64, 64, 0);
    QRect field;
    for (int y = 0; y < last.height(); ++y) {
      for (int x = 0; x < last.width(); ++x) {
        if (last.pixel(x, y) == fieldColour) {
          field |= QRect(x, y, 1, 1);
        }
      }
    }
    inside = field.topLeft();
  }
  int checked = 0;
  for (const LayoutRow& row : fieldLayout()) {
    if (row.kind != LayoutKind::sprite) {
      continue;
    }
    const Sprite& sprite = field.sprite(row.name);
    if (!sprite.Visible || sprite.Picture.id == 0) {
      continue;
    }
    const QImage picture = pictures.pixmap(sprite.Picture.id).toImage();
    const QPoint middle(picture.width() / 2, picture.height() / 2);
    if (qAlpha(picture.pixel(middle)) != 255) {
      continue;
    }
    const QPointF place(qRound(sprite.Left / 15) + middle.x() + 0.5,
                        qRound(sprite.Top / 15) + middle.y() + 0.5);
    const QPoint shownAt =
        inside + QPoint(qFloor(place.x() * density), qFloor(place.y() * density));
    // Qt's offscreen screen holds only the window's top left at the larger scale factors.
    if (!last.rect().contains(shownAt)) {
      continue;
    }
    ++checked;
    // At a fractional density a device pixel shows one of the picture's pixels around it.
    bool found = false;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        found = found ||
                testing::near(last.pixel(shownAt), picture.pixelColor(middle + QPoint(dx, dy)));
      }
    }
    EXPECT_TRUE(found) << row.name << "'s middle at " << shownAt.x() << "," << shownAt.y()
                       << " shows " << QColor(last.pixel(shownAt)).name().toStdString() << ", not "
                       << picture.pixelColor(middle).name().toStdString()
                       << " or a pixel beside it";
  }
  EXPECT_GT(checked, 3);
}

// Another client (a user's tool) destroys the X scene's window over the field: the match goes
// on shown as before, without an unmap and a map of the window.
TEST_F(PainterTest, TheFieldShowsAgainOnceTheScenesWindowIsDestroyedFromOutside) {
  const QImage before = last;
  xcb_connection_t* other = xcb_connect(nullptr, nullptr);
  ASSERT_EQ(xcb_connection_has_error(other), 0);
  const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
      xcb_query_tree_reply(other, xcb_query_tree(other, xcb_window_t(window.winId())), nullptr),
      &std::free);
  ASSERT_NE(tree, nullptr);
  // The window's one child is the scene's: Qt's widgets here have no windows of their own.
  ASSERT_EQ(xcb_query_tree_children_length(tree.get()), 1) << "no scene's window over the field";
  xcb_destroy_window(other, xcb_query_tree_children(tree.get())[0]);
  roundTrip(other);
  xcb_disconnect(other);
  // What the server told the game of it (the window's exposure) is in the game's queue.
  roundTrip(qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection());
  walkTheFiguresAndBack();
  ASSERT_TRUE(settled());
  const std::optional<QPoint> wrong = firstDifference(last, before);
  EXPECT_FALSE(wrong) << "the window's pixel " << wrong->x() << "," << wrong->y()
                      << " is not the field's after the scene's window was destroyed";
}

// The colour a person sees at a pixel of a window on an X screen of palette colours: the pixel's
// entry in the window's colormap, as a gray.
int grayShownAt(const QWidget& window, const QPoint& at) {
  xcb_connection_t* x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
  const auto id = xcb_window_t(window.winId());
  const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
      xcb_get_image_reply(x,
                          xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, id, int16_t(at.x()),
                                        int16_t(at.y()), 1, 1, ~0U),
                          nullptr),
      &std::free);
  const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
      xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, id), nullptr), &std::free);
  if (image == nullptr || attributes == nullptr || image->depth != 8) {
    return -1;
  }
  const uint32_t pixel = *xcb_get_image_data(image.get());
  const std::unique_ptr<xcb_query_colors_reply_t, decltype(&std::free)> colours(
      xcb_query_colors_reply(x, xcb_query_colors(x, attributes->colormap, 1, &pixel), nullptr),
      &std::free);
  if (colours == nullptr || xcb_query_colors_colors_length(colours.get()) != 1) {
    return -1;
  }
  const xcb_rgb_t rgb = *xcb_query_colors_colors(colours.get());
  return qGray(rgb.red >> 8, rgb.green >> 8, rgb.blue >> 8);
}

// On an X screen of 8-bit palette colours, where Qt paints only in gray scale: the start window
// and the field show their colours' grays, not black, and the figures move over the field.
TEST_F(PainterTest, OnAScreenOfPaletteColoursTheWindowsShowTheirColoursInGray) {
  testing::RecordingMessages messages;
  auto* start = new StartWindow(messages, QCoreApplication::applicationDirPath());
  // Clear of the field, whose pixels a window over it would hide from the look.
  start->move(0, window.height() + 40);
  start->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(start));
  walkTheFiguresAndBack();
  const struct {
    const QWidget* window;
    QPoint at;
    QColor colour;
    const char* what;
  } looks[] = {
      {start, {5, 5}, QColor(192, 0, 0), "the start window's red"},
      {&window, {100, 100}, QColor(64, 64, 0), "the field's colour"},
  };
  for (const auto& look : looks) {
    const int expected = qGray(look.colour.rgb());
    QElapsedTimer waited;
    waited.start();
    int shown = grayShownAt(*look.window, look.at);
    while (std::abs(shown - expected) > 2 && waited.elapsed() < kSettleBoundMs) {
      QTest::qWait(20);
      shown = grayShownAt(*look.window, look.at);
    }
    EXPECT_NEAR(shown, expected, 2) << look.what << " at " << look.at.x() << "," << look.at.y();
  }
  start->close();
}

// Natively on Wayland the figures, the markings in front of them and the text boxes lie in
// surfaces of their own, which the compositor does not clip to the window. The field window
// opens maximized, is restored to its normal size, then made larger: at each size nothing is
// drawn on weston's background beyond the window and its frame.
TEST_F(PainterTest, NativelyOnWaylandNothingIsDrawnOutsideTheWindowAtAnySize) {
  window.hide();
  testing::Scene match;
  QWidget form;
  const FieldWidgets laid = layOutField(form, match.field, pictures);
  form.resize(kNormalWindowSize);
  form.showMaximized();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const auto until = [](const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < kSettleBoundMs) {
      QTest::qWait(20);
    }
    return done();
  };
  ASSERT_TRUE(until([&] { return form.isMaximized() && form.size() != kNormalWindowSize; }));
  const struct {
    const char* what;
    std::function<void()> change;
    QSize size;
  } sizes[] = {
      {"maximized", [] {}, {}},
      {"restored", [&] { form.showNormal(); }, kNormalWindowSize},
      {"made larger", [&] { form.resize(600, 400); }, {600, 400}},
  };
  // weston's background, from the settings the run gives it.
  const QRgb background = qRgb(0x20, 0x40, 0x80);
  for (const auto& size : sizes) {
    size.change();
    // Within a pixel: at a fractional scale factor the compositor's size is rounded.
    const auto near = [](const QSize& a, const QSize& b) {
      return std::abs(a.width() - b.width()) <= 1 && std::abs(a.height() - b.height()) <= 1;
    };
    ASSERT_TRUE(until([&] { return size.size.isEmpty() || near(form.size(), size.size); }))
        << size.what << ": " << form.width() << "x" << form.height();
    walkTheFiguresAndBack(match.field, *laid.view);
    ASSERT_TRUE(settled());
    const QRect drawn = drawnOver(last, background);
    const QSize frame = form.frameGeometry().size() * form.devicePixelRatioF();
    EXPECT_TRUE(drawn.width() <= frame.width() + 1 && drawn.height() <= frame.height() + 1)
        << size.what << ": drawn " << drawn.width() << "x" << drawn.height() << " at " << drawn.x()
        << "," << drawn.y() << " for a window of " << form.width() << "x" << form.height()
        << " in a frame of " << frame.width() << "x" << frame.height();
  }
}

}  // namespace
}  // namespace vantle
