// Feeds arbitrary bytes to the analysis functions: as a draw text and a guarantee choice (both
// typed by users on the command line), and as rows of a bet store, which must be checked, tallied
// and measured without reading outside the store, the fast guarantee counting agreeing with the
// direct comparison on whatever the cells hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "analysis/checker.h"
#include "analysis/frequency.h"
#include "analysis/guarantee_texts.h"

namespace analysis = kombira::analysis;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const analysis::DrawParseResult parsed = analysis::ParseDraw(text, kombira::core::kSpanish);
  if (parsed.draw && !analysis::IsValidDraw(*parsed.draw)) std::abort();
  analysis::ParseGuaranteeChoice(text, kombira::core::kEnglish);

  if (size < 7) return 0;
  const auto rows = static_cast<int32_t>(std::min<size_t>(size / 7, 300));
  kombira::core::BetMatrix bets(rows, 7);
  for (int32_t r = 1; r <= rows; ++r) {
    for (int c = 1; c <= 7; ++c) bets.Set(r, c, data[static_cast<size_t>((r - 1) * 7 + c - 1)]);
  }
  analysis::Draw draw{};
  for (size_t i = 0; i < 7; ++i) draw[i] = data[i];

  const kombira::core::NumberFormat format = kombira::core::SpanishSpainFormat();
  const analysis::CheckCounters counters = analysis::CheckBets(bets, rows + 5, draw);
  int64_t total = 0;
  for (int32_t n : counters.count) total += n;
  if (total != rows) std::abort();
  analysis::CheckSummary(counters, rows, 2.5, kombira::core::kSpanish, format);

  const analysis::FrequencyTallies tallies = analysis::TallyFrequencies(bets, rows);
  analysis::FrequencyReport(
      analysis::NumberTexts(tallies, analysis::TallyDisplay::Percentages, format),
      analysis::StarTexts(tallies, analysis::TallyDisplay::Counts, format),
      kombira::core::kEnglish);
  analysis::StarPairsText(bets, rows);

  static analysis::BetSubsetCounts counts;  // reused: its tables are megabytes
  counts.Build(bets, rows);
  const analysis::CaseList cases = analysis::NumberRowCases(bets, rows);
  const analysis::GuaranteeTable fast = analysis::MeasureGuarantees(cases, 5, counts);
  const analysis::GuaranteeTable direct = analysis::MeasureGuaranteesDirect(cases, 5, bets, rows);
  for (size_t j = 0; j < 6; ++j) {
    if (fast.rows[j].cases != direct.rows[j].cases || fast.rows[j].min != direct.rows[j].min ||
        fast.rows[j].max != direct.rows[j].max) {
      std::abort();
    }
  }
  analysis::GuaranteeReport(fast, kombira::core::kSpanish, format);
  analysis::GuaranteeSummary(fast, kombira::core::kEnglish, format);
  return 0;
}
