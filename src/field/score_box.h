#pragma once

#include <string>

namespace vantle {

// A team's score, held as the text of a disabled text box.
struct ScoreBox {
  std::string Text = "0";
};

// Reads the text's leading number, adds the points and writes the plain decimal text back.
void addPoints(ScoreBox& scoreBox, double points);

}  // namespace vantle
