/*
 * Checks the field as the layout opens it, the two basic sprite operations and the end of a match.
 * Showing a picture resizes a sprite without moving it, and a step moves it without resizing.
 * Ending a match marks it over, shows the message, adds the points and opens the results, in that
 * order; a service that looks at the field during its own calls makes the order visible.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/layout.h"
#include "field/sprite.h"
#include "scene.h"

namespace vantle {
namespace {

TEST(Field, OpensWithTheLayoutsPlacesAndScores) {
  testing::Scene scene;
  Field& field = scene.field;
  EXPECT_EQ(field.player.Left, 14640.0f);
  EXPECT_EQ(field.player.Top, 7440.0f);
  EXPECT_EQ(field.pombel.Left, 7560.0f);
  EXPECT_EQ(field.krobber2.Top, 3960.0f);
  EXPECT_FALSE(field.glisp.Visible);
  EXPECT_EQ(field.oppseeker.Picture.id, 0);
  // The field window's set-up turns it up; only the layout shows it facing down.
  EXPECT_EQ(field.player.Picture, layoutPicture(LayoutArt::team1Down));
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
  // The sprite's size is 15 times the picture's: 106 * 15 = 1590 wide and 30 * 15 = 450 high.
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
  // A diagonal moves the full distance on both axes, so upLeft by 150 takes 150 off Top and 150
  // off Left.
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
  // Notes the score at the moment of each call and then passes the call on to the base class,
  // whose calls list is checked below.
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
  // The field needs the services to be built and the services look back at the field, so the
  // pointer can be set only now. It has to be set before endMatch, because both overrides read
  // through it.
  services.field = &watched;
  watched.team1.Text = "30";
  watched.endMatch("You caught the glisp!", watched.team1);
  EXPECT_EQ(services.calls, (std::vector<std::string>{"message:You caught the glisp!", "results"}));
  // The message still sees 30; the results window sees 30 + 150 = 180.
  EXPECT_EQ(services.scoresSeen, (std::vector<std::string>{"30", "180"}));
  EXPECT_TRUE(watched.matchOver());
  EXPECT_EQ(watched.team2.Text, "0");
}

}  // namespace
}  // namespace vantle
