/*
 * Checks what SimServices answers and what it records. Pictures must have the expected size and an
 * id above those of the layout's own pictures, and an unknown file must throw. The loads and calls
 * lists must hold the requests in the order they were made.
 */
#include "sim_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "field/layout.h"

namespace vantle::sim {
namespace {

TEST(SimServices, AnswersEachFigureFileWithItsArtsSizeAndAnIdAfterTheLayoutsOwn) {
  // Starts as the highest layout id and then moves on to each loaded picture's id, so the ids must
  // keep rising and no two can be equal.
  int lastId = 0;
  for (size_t art = 0; art < kLayoutArt.size(); ++art) {
    lastId = std::max(lastId, layoutPicture(LayoutArt(art)).id);
  }
  const struct {
    const char* file;
    int widthPx, heightPx;  // standing facing up or down, lying sideways
  } cases[] = {{"player1up.gif", 30, 106},
               {"player2down.gif", 30, 106},
               {"player1left.gif", 106, 30},
               {"player2right.gif", 106, 30}};
  SimServices services;
  for (const auto& c : cases) {
    const Picture picture = services.loadPicture(c.file);
    EXPECT_EQ(picture.widthPx, c.widthPx) << c.file;
    EXPECT_EQ(picture.heightPx, c.heightPx) << c.file;
    EXPECT_GT(picture.id, lastId) << c.file;
    lastId = picture.id;
  }
  EXPECT_THROW(services.loadPicture("player1.gif"), PictureLoadError);
  // The refused file is listed too: a request is recorded even when loadPicture throws.
  EXPECT_EQ(services.loads,
            (std::vector<std::string>{"player1up.gif", "player2down.gif", "player1left.gif",
                                      "player2right.gif", "player1.gif"}));
}

TEST(SimServices, RecordsTheMessageAndTheResultsInTheirOrder) {
  SimServices services;
  EXPECT_EQ(services.message(), "");
  EXPECT_FALSE(services.resultsOpened());
  services.showMessage("You caught the glisp!");
  EXPECT_EQ(services.message(), "You caught the glisp!");
  EXPECT_FALSE(services.resultsOpened());
  services.openResults();
  EXPECT_TRUE(services.resultsOpened());
  EXPECT_EQ(services.calls, (std::vector<std::string>{"message:You caught the glisp!", "results"}));
}

}  // namespace
}  // namespace vantle::sim
