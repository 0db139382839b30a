#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/layout.h"
#include "field/sprite.h"
#include "scene.h"

namespace vantle {
namespace {

TEST(FieldLayout, HoldsEveryObjectAtItsPlaceFrontToBack) {
  const struct {
    const char* name;
    LayoutKind kind;
    int left, top, width, height;
  } expected[] = {
      {"Timer3", LayoutKind::timer, 0, 0, 0, 0},
      {"Timer2", LayoutKind::timer, 0, 0, 0, 0},
      {"team2", LayoutKind::textBox, 13560, 10440, 1575, 285},
      {"team1", LayoutKind::textBox, 120, 10440, 1575, 285},
      {"Timer1", LayoutKind::timer, 0, 0, 0, 0},
      {"Text1", LayoutKind::textBox, 3960, 11040, 1815, 285},
      {"Label2", LayoutKind::label, 13560, 10200, 1575, 255},
      {"Label1", LayoutKind::label, 120, 10200, 975, 255},
      {"krobber2", LayoutKind::sprite, 10080, 3960, 540, 540},
      {"krobber", LayoutKind::sprite, 7680, 6840, 540, 540},
      {"beater", LayoutKind::sprite, 4440, 6600, 450, 1590},
      {"oppbeater", LayoutKind::sprite, 4920, 1920, 450, 1590},
      {"oppchaser", LayoutKind::sprite, 7680, 3120, 450, 1590},
      {"chaser", LayoutKind::sprite, 7680, 6840, 450, 1590},
      {"pombel", LayoutKind::sprite, 7560, 5040, 540, 540},
      {"oppkeeper", LayoutKind::sprite, 6960, 840, 1590, 450},
      {"keeper", LayoutKind::sprite, 5280, 9720, 1590, 450},
      {"glisp", LayoutKind::sprite, 7680, 5280, 270, 270},
      {"oppseeker", LayoutKind::sprite, 3240, 840, 495, 1215},
      {"Shape9", LayoutKind::oval, 10920, 10440, 2535, 255},
      {"Shape8", LayoutKind::oval, 1920, 240, 2535, 255},
      {"Shape7", LayoutKind::oval, 6480, 240, 2535, 255},
      {"Shape6", LayoutKind::oval, 10920, 240, 2535, 255},
      {"Shape5", LayoutKind::oval, 6480, 10440, 2535, 255},
      {"player", LayoutKind::sprite, 14640, 7440, 450, 1590},
      {"Shape4", LayoutKind::oval, 1920, 10440, 2535, 255},
      {"Shape1", LayoutKind::rectangle, 0, 5280, 15495, 135},
      {"Shape3", LayoutKind::circle, 6840, 4320, 1935, 2055},
      {"Shape2", LayoutKind::circle, 6720, 4245, 2175, 2175},
  };
  const auto rows = fieldLayout();
  ASSERT_EQ(rows.size(), std::size(expected));
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& row = rows[i];
    const auto& want = expected[i];
    EXPECT_EQ(row.name, want.name) << "row " << i + 1;
    EXPECT_EQ(row.kind, want.kind) << want.name;
    EXPECT_EQ(row.left, want.left) << want.name;
    EXPECT_EQ(row.top, want.top) << want.name;
    EXPECT_EQ(row.width, want.width) << want.name;
    EXPECT_EQ(row.height, want.height) << want.name;
  }
}

TEST(FieldLayout, GivesTextsTimersAndPicturesTheirStartingState) {
  EXPECT_EQ(layoutRow("team1").text, "0");
  EXPECT_FALSE(layoutRow("team1").enabled);
  EXPECT_FALSE(layoutRow("team2").enabled);
  EXPECT_EQ(layoutRow("Text1").text, "Text1");
  EXPECT_TRUE(layoutRow("Text1").enabled);
  EXPECT_EQ(layoutRow("Label1").text, "Your Team:");
  EXPECT_EQ(layoutRow("Label2").text, "Opponent Team:");
  EXPECT_TRUE(layoutRow("Timer1").enabled);
  EXPECT_FALSE(layoutRow("Timer2").enabled);
  EXPECT_FALSE(layoutRow("Timer3").enabled);
  EXPECT_FALSE(layoutRow("glisp").visible);
  EXPECT_EQ(layoutRow("oppseeker").art, LayoutArt::none);
  EXPECT_EQ(layoutRow("krobber").art, layoutRow("krobber2").art);
  EXPECT_EQ(layoutRow("player").art, LayoutArt::team1Down);
  EXPECT_EQ(layoutPicture(LayoutArt::team1Left), (Picture{int(LayoutArt::team1Left), 106, 30}));
  EXPECT_EQ(layoutPicture(LayoutArt::goldBall).widthPx, 18);
}

TEST(Field, OpensWithTheLayoutsPlacesAndScores) {
  testing::Scene scene;
  Field& field = scene.field;
  EXPECT_EQ(field.player.Left, 14640.0f);
  EXPECT_EQ(field.player.Top, 7440.0f);
  EXPECT_EQ(field.pombel.Left, 7560.0f);
  EXPECT_EQ(field.krobber2.Top, 3960.0f);
  EXPECT_FALSE(field.glisp.Visible);
  EXPECT_EQ(field.oppseeker.Picture.id, 0);
  EXPECT_TRUE(field.Timer1.Enabled);
  EXPECT_FALSE(field.Timer2.Enabled);
  EXPECT_FALSE(field.Timer3.Enabled);
  EXPECT_EQ(field.team1.Text, "0");
  EXPECT_EQ(field.team2.Text, "0");
  EXPECT_FALSE(field.matchOver());
}

TEST(Sprite, TakesTheSizeOfANewPictureAndKeepsItsPlace) {
  Sprite sprite;
  testing::place(sprite, 100, 200);
  sprite.show({42, 106, 30});
  EXPECT_EQ(sprite.Width, 1590);
  EXPECT_EQ(sprite.Height, 450);
  EXPECT_EQ(sprite.Left, 100.0f);
  EXPECT_EQ(sprite.Top, 200.0f);
  EXPECT_EQ(sprite.Picture.id, 42);
}

TEST(Sprite, StepsTopFirstAlongEachDirection) {
  const struct {
    int16_t direction;
    float top, left;
  } cases[] = {{Direction::up, -150, 0},        {Direction::down, 150, 0},
               {Direction::left, 0, -150},      {Direction::right, 0, 150},
               {Direction::upLeft, -150, -150}, {Direction::downLeft, 150, -150},
               {Direction::upRight, -150, 150}, {Direction::downRight, 150, 150}};
  for (const auto& c : cases) {
    Sprite sprite;
    testing::place(sprite, 1000, 1000);
    step(sprite, c.direction, 150);
    EXPECT_EQ(sprite.Top, 1000 + c.top) << c.direction;
    EXPECT_EQ(sprite.Left, 1000 + c.left) << c.direction;
  }
}

TEST(EndMatch, ShowsTheMessageWithTheOldScoreThenAddsThenOpensTheResults) {
  testing::ScriptedRandom random;
  struct Watching : sim::SimServices {
    Field* field = nullptr;
    std::vector<std::string> scoresSeen;
    void showMessage(const std::string& text) override {
      scoresSeen.push_back(field->team1.Text);
      EXPECT_TRUE(field->matchOver());
      SimServices::showMessage(text);
    }
    void openResults() override {
      scoresSeen.push_back(field->team1.Text);
      SimServices::openResults();
    }
  } services;
  Field watched{services, random};
  services.field = &watched;
  watched.team1.Text = "30";
  watched.endMatch("You caught the glisp!", watched.team1);
  EXPECT_EQ(services.calls, (std::vector<std::string>{"message:You caught the glisp!", "results"}));
  EXPECT_EQ(services.scoresSeen, (std::vector<std::string>{"30", "180"}));
  EXPECT_TRUE(watched.matchOver());
  EXPECT_EQ(watched.team2.Text, "0");
}

}  // namespace
}  // namespace vantle
