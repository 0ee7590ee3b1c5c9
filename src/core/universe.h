#pragma once

#include <cstdint>

namespace kombira::core {

inline constexpr int kMaxNumber = 50;
inline constexpr int kMaxStar = 12;
inline constexpr int kNumbersPerBet = 5;
inline constexpr int kStarsPerBet = 2;
inline constexpr int kCellsPerBet = 7;
// C(50,5): the number of distinct number combinations, and the largest base any store may hold.
inline constexpr int32_t kTotalCombinations = 2118760;
// C(12,2): the largest number of star pairs.
inline constexpr int kMaxStarPairs = 66;

// 1 means Spanish; every other value means English.
using UiLanguage = int;
inline constexpr UiLanguage kSpanish = 1;
inline constexpr UiLanguage kEnglish = 2;
inline bool IsSpanish(UiLanguage language) { return language == kSpanish; }

// Picks the Spanish or English text of a pair by the current language.
inline const char* Tr(UiLanguage language, const char* spanish, const char* english) {
  return IsSpanish(language) ? spanish : english;
}

}  // namespace kombira::core
