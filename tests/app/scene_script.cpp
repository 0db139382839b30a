#include "scene_script.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <utility>
#include <vector>

#include "test_servers.h"

namespace vantle::testing {

namespace {

// Where two images first differ.
std::optional<QPoint> firstDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) {
    return QPoint(-1, -1);
  }
  const QImage left = a.convertToFormat(QImage::Format_RGB32);
  const QImage right = b.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < left.height(); ++y) {
    for (int x = 0; x < left.width(); ++x) {
      if (left.pixel(x, y) != right.pixel(x, y)) {
        return QPoint(x, y);
      }
    }
  }
  return std::nullopt;
}

// The text boxes of a window, as both windows hold them.
std::vector<QLineEdit*> boxes(const FieldWidgets& widgets) {
  return {widgets.team1, widgets.team2, widgets.text1};
}

}  // namespace

void SceneScriptTest::SetUp() {
  if (!unavailable.empty()) {
    GTEST_SKIP() << unavailable;
  }
  pictures = std::make_unique<PictureStore>(QCoreApplication::applicationDirPath());
  shownWindow = std::make_unique<QWidget>();
  referenceWindow = std::make_unique<QWidget>();
  shown = layOutField(*shownWindow, field, *pictures);
  reference = layOutField(*referenceWindow, field, *pictures);
  for (QWidget* window : {shownWindow.get(), referenceWindow.get()}) {
    window->resize(kWindow);
  }
  reference.view->setGeometry(referenceWindow->rect());
  // No caret: the reference, never shown, has no focus to blink one.
  for (const FieldWidgets* widgets : {&shown, &reference}) {
    for (QLineEdit* box : boxes(*widgets)) {
      box->setFocusPolicy(Qt::NoFocus);
      box->clearFocus();
    }
  }
  shownWindow->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(shownWindow.get()));
}

bool SceneScriptTest::check(const std::string& what) {
  QImage screen;
  QImage painted;
  const bool same = QTest::qWaitFor(
      [&] {
        painted = referenceWindow->grab().toImage();
        screen = onScreen();
        return !firstDifference(screen, painted);
      },
      5000);
  if (!same) {
    const std::optional<QPoint> at = firstDifference(screen, painted);
    ADD_FAILURE() << what << ": the window differs from Qt's paint at " << at->x() << ","
                  << at->y();
  }
  return same;
}

void SceneScriptTest::runScript() {
  // Both views follow the field, as the match's tick has them.
  const auto refresh = [&] {
    shown.view->refresh();
    reference.view->refresh();
  };
  const auto move = [&](Sprite& sprite, float left, float top) {
    return [&sprite, left, top] { place(sprite, left, top); };
  };
  const auto onBoth = [&](auto change) {
    return [this, change] {
      for (const FieldWidgets* widgets : {&shown, &reference}) {
        change(*widgets);
      }
    };
  };
  const int width = kWindow.width();
  std::vector<std::pair<std::string, std::function<void()>>> steps;
  steps.emplace_back("as it opens", [] {});
  // The pombel across the ring and the bar, a few pixels a step, over what it passed.
  for (int i = 0; i < 8; ++i) {
    steps.emplace_back("pombel " + std::to_string(i),
                       move(field.pombel, 6900.f + 45 * i, 4200.f + 97.5f * i));
  }
  // The user's seeker over a hoop at the top, and the keeper crossing it there.
  for (int i = 0; i < 4; ++i) {
    steps.emplace_back("player " + std::to_string(i),
                       move(field.player, 6600.f + 40 * i, 25.f * i));
    steps.emplace_back("keeper " + std::to_string(i), move(field.keeper, 6000.f + 60 * i, 200));
  }
  // A krobber along the bottom, under the text boxes and the captions.
  for (int i = 0; i < 8; ++i) {
    steps.emplace_back("krobber " + std::to_string(i), move(field.krobber, 15.f * 9 * i, 9960));
    steps.emplace_back("krobber2 " + std::to_string(i),
                       move(field.krobber2, 13200.f + 15 * 9 * i, 9900.f + 4 * i));
  }
  steps.emplace_back("a picture changed",
                     [&] { field.player.show(layoutPicture(LayoutArt::team2Left)); });
  steps.emplace_back("a figure hidden over another", [&] {
    place(field.chaser, 7500, 5000);
    field.pombel.Visible = false;
  });
  steps.emplace_back("shown again", [&] { field.pombel.Visible = true; });
  steps.emplace_back("a score written", onBoth([](const FieldWidgets& w) {
                       w.team1->setText(QStringLiteral("170"));
                     }));
  steps.emplace_back("a text box hidden over a figure", [&] {
    place(field.krobber2, 13500, 10400);
    onBoth([](const FieldWidgets& w) { w.team2->hide(); })();
  });
  steps.emplace_back("the figure moved where the box was", move(field.krobber2, 13600, 10420));
  steps.emplace_back("the box shown again", onBoth([](const FieldWidgets& w) { w.team2->show(); }));
  steps.emplace_back("the message written", onBoth([](const FieldWidgets& w) {
                       w.text1->setText(QStringLiteral("Goal by the opponents"));
                     }));
  steps.emplace_back("a part exposed", [&] { expose(std::vector{QRect(400, 300, 240, 160)}); });
  // The second takes in pixels the first painted, the caption "Your Team:" among them: painted
  // twice, its smoothed edges would darken.
  steps.emplace_back("two overlapping parts exposed", [&] {
    expose(std::vector{QRect(0, 600, 400, 160), QRect(0, 670, width, 90)});
  });
  steps.emplace_back("the whole view exposed twice", [&] {
    expose(std::vector{QRect(QPoint(), kWindow), QRect(QPoint(), kWindow)});
  });
  steps.emplace_back("a figure moved after the exposures", move(field.pombel, 100, 10000));

  for (const auto& [what, change] : steps) {
    change();
    refresh();
    if (!check(what)) {
      return;
    }
    if (what == "as it opens") {
      // Otherwise the test would pass with Qt painting everything itself.
      ASSERT_NE(shown.view->grab().toImage().convertToFormat(QImage::Format_RGB32),
                reference.view->grab().toImage().convertToFormat(QImage::Format_RGB32))
          << "the figures are not in a scene: Qt paints them in the shown window";
    }
  }
}

int sceneTestMain(int argc, char* argv[], const std::string& platform, const QSize& screen) {
  ::testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) {
    return RUN_ALL_TESTS();
  }
  QString why;
  qunsetenv("WAYLAND_DISPLAY");
  const std::optional<TestServer> x =
      TestServer::xvfb({QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height())},
                       why);
  if (!x) {
    SceneScriptTest::unavailable = why.toStdString();
    return RUN_ALL_TESTS();
  }
  qputenv("DISPLAY", x->display().toLocal8Bit());
  // Made for the owner alone, as weston asks; it outlives the weston that listens in it.
  std::optional<QTemporaryDir> runtime;
  std::optional<TestServer> compositor;
  if (platform == "wayland") {
    runtime.emplace();
    qputenv("XDG_RUNTIME_DIR", runtime->path().toLocal8Bit());
    // An output of the screen's size at the top left of the X screen, with no pointer drawn
    // over the field, and the kiosk shell, which shows a window over all of it.
    compositor = TestServer::weston(
        QStringLiteral("wayland-scene-test"),
        {QStringLiteral("--no-config"), QStringLiteral("--no-input"),
         QStringLiteral("--shell=kiosk-shell.so"), QStringLiteral("--idle-time=0"),
         QStringLiteral("--width=%1").arg(screen.width()),
         QStringLiteral("--height=%1").arg(screen.height())},
        why);
    if (!compositor) {
      SceneScriptTest::unavailable = why.toStdString();
      return RUN_ALL_TESTS();
    }
    qputenv("WAYLAND_DISPLAY", compositor->display().toLocal8Bit());
  }
  qputenv("QT_QPA_PLATFORM", platform.c_str());
  // The window alone, with no frame of Qt's own drawing around it.
  qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
  static int qtArgc = 1;
  QApplication app(qtArgc, argv);
  return RUN_ALL_TESTS();
}

}  // namespace vantle::testing
