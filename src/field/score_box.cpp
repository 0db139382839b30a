/*
 * Adds to a score kept only as text, where unreadable text counts as 0.
 */
#include "field/score_box.h"

#include "platform/leading_number.h"
#include "platform/number_text.h"

namespace vantle {

void addPoints(ScoreBox& scoreBox, double points) {
  scoreBox.Text = numberText(leadingNumber(scoreBox.Text) + points);
}

}  // namespace vantle
