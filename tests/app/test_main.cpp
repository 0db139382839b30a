#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

// One application for every test, made only when tests run: listing them needs no display.
int main(int argc, char* argv[]) {
  testing::InitGoogleTest(&argc, argv);
  std::unique_ptr<QApplication> app;
  if (!GTEST_FLAG_GET(list_tests)) {
    static int qtArgc = 1;
    app = std::make_unique<QApplication>(qtArgc, argv);
  }
  return RUN_ALL_TESTS();
}
