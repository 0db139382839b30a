#pragma once

#include <string_view>

namespace vantle {

enum class Verdict { win, lose, tie };

// The text of the results window's label for a verdict.
std::string_view verdictText(Verdict verdict);

// The results' verdict from the two score texts, each read by its leading number.
Verdict decideVerdict(std::string_view userScore, std::string_view opponentScore);

}  // namespace vantle
