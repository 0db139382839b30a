#include <QProcess>

#include "shell_test.h"

namespace vantle {
namespace {

struct Surroundings {
  const char* platform;  // nullptr: not set
  const char* display;
};

void PrintTo(const Surroundings& s, std::ostream* out) {
  *out << "QT_QPA_PLATFORM=" << (s.platform ? s.platform : "(unset)")
       << " DISPLAY=" << (s.display ? s.display : "(unset)");
}

class NoDisplayTest : public ::testing::TestWithParam<Surroundings> {};

TEST_P(NoDisplayTest, TheGameSaysSoInOneLineAndFails) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    environment.remove(name);
  }
  if (GetParam().platform != nullptr) {
    environment.insert("QT_QPA_PLATFORM", GetParam().platform);
  }
  if (GetParam().display != nullptr) {
    environment.insert("DISPLAY", GetParam().display);
  }
  QProcess game;
  game.setProcessEnvironment(environment);
  game.start(VANTLE_GAME, {});
  ASSERT_TRUE(game.waitForFinished(10000));

  EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(game.exitCode(), 1);
  const QString errors = QString::fromLocal8Bit(game.readAllStandardError());
  EXPECT_EQ(errors.count('\n'), 1) << errors.toStdString();
  EXPECT_TRUE(errors.startsWith("vantle: ")) << errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Surroundings, NoDisplayTest,
                         ::testing::Values(Surroundings{nullptr, nullptr},
                                           Surroundings{nullptr, ":4711"},
                                           Surroundings{"xcb", nullptr},
                                           Surroundings{"xcb", ":4711"}));

}  // namespace
}  // namespace vantle
