#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "analysis/checker.h"
#include "analysis/frequency.h"
#include "analysis/guarantees.h"

namespace kombira::analysis {
namespace {

// Every saved fuzz input (seeds and past findings) goes through the same calls as the fuzz
// target: as a draw text, and as the raw rows of a bet store.
TEST(AnalysisFuzzInputs, SavedInputsAreHandledSafely) {
  const std::filesystem::path folder =
      std::filesystem::path(KOMBIRA_TEST_DATA_DIR) / "fuzz" / "analysis";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ++files;

    const DrawParseResult parsed = ParseDraw(bytes, core::kSpanish);
    if (parsed.draw) {
      EXPECT_TRUE(IsValidDraw(*parsed.draw));
    }
    ParseGuaranteeChoice(bytes, core::kEnglish);
    if (bytes.size() < 7) continue;

    const auto rows = static_cast<int32_t>(std::min<std::size_t>(bytes.size() / 7, 300));
    core::BetMatrix bets(rows, 7);
    for (int32_t r = 1; r <= rows; ++r) {
      for (int c = 1; c <= 7; ++c) {
        bets.Set(r, c, static_cast<uint8_t>(bytes[static_cast<std::size_t>((r - 1) * 7 + c - 1)]));
      }
    }
    Draw draw{};
    for (std::size_t i = 0; i < 7; ++i) draw[i] = static_cast<uint8_t>(bytes[i]);
    const CheckCounters counters = CheckBets(bets, rows, draw);
    int64_t total = 0;
    for (int32_t n : counters.count) total += n;
    EXPECT_EQ(total, rows);

    const FrequencyTallies tallies = TallyFrequencies(bets, rows);
    FrequencyReport(NumberTexts(tallies, TallyDisplay::Percentages, core::SpanishSpainFormat()),
                    StarTexts(tallies, TallyDisplay::Counts, core::SpanishSpainFormat()),
                    core::kSpanish);
    StarPairsText(bets, rows);

    BetSubsetCounts counts;
    ASSERT_TRUE(counts.Build(bets, rows));
    const CaseList cases = NumberRowCases(bets, rows);
    const GuaranteeTable fast = MeasureGuarantees(cases, 5, counts);
    const GuaranteeTable direct = MeasureGuaranteesDirect(cases, 5, bets, rows);
    for (std::size_t j = 0; j < 6; ++j) {
      EXPECT_EQ(fast.rows[j].cases, direct.rows[j].cases);
      EXPECT_EQ(fast.rows[j].min, direct.rows[j].min);
      EXPECT_EQ(fast.rows[j].max, direct.rows[j].max);
    }
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace kombira::analysis
