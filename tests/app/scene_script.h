#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <memory>
#include <span>
#include <string>

#include "../scene.h"
#include "app/field_view/field_widgets.h"
#include "app/field_view/picture_store.h"

namespace vantle::testing {

// The field window's widgets twice over one field: one window shown, where the window system's
// scene shows the figures, and one never shown, which Qt paints whole when it is grabbed.
struct SceneScriptTest : ::testing::Test {
  // The window's size, and the server's screen: the whole field with its text boxes.
  static constexpr QSize kWindow{1040, 760};
  // Why the test's window server did not start; empty when Qt runs on it.
  static inline std::string unavailable;

  // Skips when there is no server; else shows the one window and lays out the other.
  void SetUp() override;

  // What the window system shows of the shown window now.
  virtual QImage onScreen() = 0;
  // Makes the window system show the rectangles of the shown view again, one after the other,
  // as a window laid over it and taken away would.
  virtual void expose(std::span<const QRect> rectangles) = 0;

  // Moves, hides, shows and exposures, and changes to the text boxes, each followed by a check
  // that the window shows what Qt paints of the same state, pixel for pixel.
  void runScript();

  Scene scene;
  Field& field = scene.field;
  std::unique_ptr<PictureStore> pictures;
  std::unique_ptr<QWidget> shownWindow;
  std::unique_ptr<QWidget> referenceWindow;
  FieldWidgets shown{};
  FieldWidgets reference{};

 private:
  // Waits, within a limit, for the window to show what Qt paints; fails naming the step.
  // Later steps would only wait out the limit again on what the first fault left.
  bool check(const std::string& what);
};

// Starts an Xvfb with a screen of the size, and on "wayland" a weston in it (unless the tests are
// only listed), then Qt on the platform, and runs the tests; each skips, saying why, when a
// server did not start.
int sceneTestMain(int argc, char* argv[], const std::string& platform, const QSize& screen);

}  // namespace vantle::testing
