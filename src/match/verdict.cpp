#include "match/verdict.h"

#include "platform/leading_number.h"

namespace vantle {

Verdict decideVerdict(std::string_view userScore, std::string_view opponentScore) {
  if (leadingNumber(opponentScore) < leadingNumber(userScore)) {
    return Verdict::win;
  }
  if (leadingNumber(opponentScore) > leadingNumber(userScore)) {
    return Verdict::lose;
  }
  return Verdict::tie;
}

}  // namespace vantle
