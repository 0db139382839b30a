/*
 * Settles the result by comparing the score texts as numbers, so "10" beats "9" although it sorts
 * lower as text.
 */
#include "match/verdict.h"

#include "platform/leading_number.h"

namespace vantle {

std::string_view verdictText(Verdict verdict) {
  switch (verdict) {
    case Verdict::win:
      return "YOU WIN!!!";
    case Verdict::lose:
      return "you lose";
    case Verdict::tie:
      break;
  }
  return "tie game";
}

Verdict decideVerdict(std::string_view userScore, std::string_view opponentScore) {
  if (leadingNumber(opponentScore) < leadingNumber(userScore)) {
    return Verdict::win;
  }
  if (leadingNumber(opponentScore) > leadingNumber(userScore)) {
    return Verdict::lose;
  }
  // Equal values tie however they are spelled, such as "10" and "10.0".
  return Verdict::tie;
}

}  // namespace vantle
