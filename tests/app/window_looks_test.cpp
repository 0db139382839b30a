#include <functional>
#include <memory>

#include "app/windows/field_window.h"
#include "app/windows/results_window.h"
#include "app/windows/start_window.h"
#include "shell_test.h"

namespace vantle {
namespace {

using WindowLooksTest = testing::ShellTest;

// Each window as it opens, before any window manager resizes it: its size, and the colour filled
// behind everything in it.
TEST_F(WindowLooksTest, EachWindowOpensAtItsSizeInItsColour) {
  const QString pictures = QCoreApplication::applicationDirPath();
  const struct {
    const char* name;
    std::function<QWidget*()> make;
    QSize size;
    QColor colour;
  } windows[] = {
      {"start", [&] { return new StartWindow(messages, pictures); }, {312, 213}, {192, 0, 0}},
      {"field",
       [&] { return new FieldWindow(messages, pictures, testing::pinnedRandom()); },
       {312, 213},
       {64, 64, 0}},
      {"results", [&] { return new ResultsWindow(messages, "0", "0"); }, {650, 548}, {192, 0, 0}},
  };
  for (const auto& window : windows) {
    const std::unique_ptr<QWidget> opened(window.make());
    EXPECT_EQ(opened->size(), window.size) << window.name;
    EXPECT_TRUE(opened->autoFillBackground()) << window.name;
    EXPECT_EQ(opened->palette().color(opened->backgroundRole()).name(), window.colour.name())
        << window.name;
  }
}

}  // namespace
}  // namespace vantle
