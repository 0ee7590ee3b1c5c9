#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/bet_matrix.h"
#include "core/number_format.h"
#include "core/universe.h"
#include "workflow/working_state.h"

namespace kombira::analysis {

inline constexpr char kFrequencyReportFileName[] = "KOMBIRA_ANALISIS.txt";

// How often each number and star occurs in the analysed bets.
struct FrequencyTallies {
  int32_t bets = 0;                   // the bets analysed
  std::array<int64_t, 51> numbers{};  // index 1..50
  std::array<int64_t, 13> stars{};    // index 1..12
  // [a][b]: the bets with star a in cell 6 and star b in cell 7 (index 1..12).
  std::array<std::array<int64_t, 13>, 13> star_pairs{};
};

// Tallies bets 1..count of a 7-cell store (values outside 1..50 / 1..12 are not counted).
FrequencyTallies TallyFrequencies(const core::BetMatrix& bets, int32_t count);
// The current bets: rows 1..TotalReduced of the reduced system.
FrequencyTallies TallyFrequencies(const workflow::WorkingState& state);

enum class TallyDisplay { Counts, Percentages };

// A label's text: empty for 0; the plain count; or counter x 100 / bets rounded to two decimals
// (half to even), without trailing zeros, followed by " %" ("12,5 %").
std::string TallyText(int64_t counter, int32_t bets, TallyDisplay display,
                      const core::NumberFormat& format);
// The texts of numbers 1..50 and stars 1..12 (index 0 unused).
std::array<std::string, 51> NumberTexts(const FrequencyTallies& tallies, TallyDisplay display,
                                        const core::NumberFormat& format);
std::array<std::string, 13> StarTexts(const FrequencyTallies& tallies, TallyDisplay display,
                                      const core::NumberFormat& format);

// The star-pair list: "01. 01 - 02: 35" and CR LF for every (cell 6, cell 7) pair that occurs,
// first star then second star ascending.
std::string StarPairsText(const FrequencyTallies& tallies);
std::string StarPairsText(const core::BetMatrix& bets, int32_t count);

// The text of the analysis report, from the texts the labels show (counts or percentages), every
// line ended by CR LF. The report writer adds the one more line end that closes the file.
std::string FrequencyReport(const std::array<std::string, 51>& number_texts,
                            const std::array<std::string, 13>& star_texts,
                            core::UiLanguage language);

}  // namespace kombira::analysis
