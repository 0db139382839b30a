#include "field/field.h"

namespace vantle {

void Field::endMatch(const std::string& message, ScoreBox& scoreBox) {
  // Over before the message shows, so nothing queued behind the modal box can act.
  matchOver_ = true;
  Timer1.Enabled = false;
  services.showMessage(message);
  addPoints(scoreBox, kCatchPoints);
  services.openResults();
}

}  // namespace vantle
