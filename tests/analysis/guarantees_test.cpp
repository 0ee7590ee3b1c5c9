#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "analysis/guarantee_texts.h"
#include "analysis_fixture.h"
#include "core/combinations.h"
#include "core/message_catalog.h"
#include "support/recording_progress.h"

namespace kombira::analysis {
namespace {

using testing::Bet;
using testing::Bets;
using testing::Lines;

std::vector<uint8_t> Range(int first, int last) {
  std::vector<uint8_t> numbers;
  for (int m = first; m <= last; ++m) numbers.push_back(static_cast<uint8_t>(m));
  return numbers;
}

// Every 5-combination of `numbers`, joined with each of the star pairs.
core::BetMatrix AllCombinations(const std::vector<uint8_t>& numbers,
                                const std::vector<std::pair<uint8_t, uint8_t>>& star_pairs) {
  const CaseList combos = TotalCases(numbers, 5);
  std::vector<Bet> bets;
  for (int32_t i = 0; i < combos.count; ++i) {
    for (const auto& [a, b] : star_pairs) {
      const uint8_t* c = combos.Case(i);
      bets.push_back({c[0], c[1], c[2], c[3], c[4], a, b});
    }
  }
  return Bets(bets);
}

GuaranteeTable Measure(const CaseList& cases, int level, const core::BetMatrix& bets,
                       core::Progress& progress = core::NoProgress()) {
  BetSubsetCounts counts;
  EXPECT_TRUE(counts.Build(bets, bets.RowCount()));
  return MeasureGuarantees(cases, level, counts, progress);
}

void ExpectSameTable(const GuaranteeTable& fast, const GuaranteeTable& direct) {
  EXPECT_EQ(fast.completed, direct.completed);
  EXPECT_EQ(fast.case_count, direct.case_count);
  EXPECT_EQ(fast.bet_count, direct.bet_count);
  for (int j = 0; j <= 5; ++j) {
    const HitRow& f = fast.rows[static_cast<std::size_t>(j)];
    const HitRow& d = direct.rows[static_cast<std::size_t>(j)];
    EXPECT_EQ(f.cases, d.cases) << "row " << j;
    EXPECT_EQ(f.min, d.min) << "row " << j;
    EXPECT_EQ(f.max, d.max) << "row " << j;
  }
}

TEST(Guarantees, EveryCombinationOnceGuaranteesFiveOfFive) {
  const std::vector<uint8_t> numbers = Range(1, 6);
  const core::BetMatrix bets = AllCombinations(numbers, {{1, 2}});
  const GuaranteeTable table = Measure(TotalCases(numbers, 5), 5, bets);
  ASSERT_TRUE(table.completed);
  EXPECT_EQ(table.rows[5].cases, 6);

  const core::NumberFormat spanish = core::SpanishSpainFormat();
  EXPECT_EQ(GuaranteeSummary(table, core::kSpanish, spanish),
            "100,000% 5 si 5  1-1 de 5, 5-5 de 4, 0-0 de 3, 0-0 de 2, 0-0 de 1, 0-0 de 0\r\n"
            "100,000% 4 si 5\r\n"
            "100,000% 3 si 5\r\n"
            "100,000% 2 si 5\r\n"
            "100,000% 1 si 5\r\n"
            "100,000% 0 si 5");
  EXPECT_EQ(Lines(GuaranteeSummary(table, core::kEnglish, core::EnglishUkFormat()))[0],
            "100.000% 5 if 5  1-1 of 5, 5-5 of 4, 0-0 of 3, 0-0 of 2, 0-0 of 1, 0-0 of 0");

  const std::string blanks26(26, ' ');
  EXPECT_EQ(GuaranteeReport(table, core::kSpanish, spanish),
            "6         100,000% 5 si 5      1-1          5-5          0-0          0-0     "
            "     0-0          0-0     \r\n"
            "0         100,000% 4 si 5 " +
                std::string(13, ' ') + "\r\n" + "0         100,000% 3 si 5 " +
                std::string(26, ' ') + "\r\n" + "0         100,000% 2 si 5 " +
                std::string(39, ' ') + "\r\n" + "0         100,000% 1 si 5 " +
                std::string(52, ' ') + "\r\n" + "0         100,000% 0 si 5 " +
                std::string(65, ' ') + "\r\n");
  EXPECT_EQ(GuaranteeReportFileName(table), "KOMBIRA_GARANTIAS_si5.txt");
}

// Six numbers give six draws; the single bet 1..5 hits 4 of them with 4 and itself with 5, and
// one draw (2..6) with 4 as well: every draw keeps "4 si 5", but only one keeps "5 si 5".
TEST(Guarantees, ShortfallNamesThePromiseAndTheShareKept) {
  const CaseList cases = TotalCases(Range(1, 6), 5);
  const GuaranteeTable table = Measure(cases, 5, Bets({{1, 2, 3, 4, 5, 0, 0}}));
  EXPECT_EQ(GuaranteeShortfallText(table, 4, core::kSpanish, core::SpanishSpainFormat()), "");
  EXPECT_EQ(GuaranteeShortfallText(table, 5, core::kSpanish, core::SpanishSpainFormat()),
            "5 si 5 no garantizado: 16,7 %");
  const GuaranteeTable far = Measure(TotalCases(Range(1, 10), 5), 5, Bets({{1, 2, 3, 4, 5, 0, 0}}));
  EXPECT_EQ(GuaranteeShortfallText(far, 4, core::kEnglish, core::EnglishUkFormat()),
            "4 if 5 not guaranteed: 10.3 %");  // 1 + 25 of 252 draws
  EXPECT_EQ(GuaranteeShortfallText(GuaranteeTable{}, 4, core::kSpanish, core::SpanishSpainFormat()),
            "");
  EXPECT_EQ(GuaranteeShortfallText(table, 0, core::kSpanish, core::SpanishSpainFormat()), "");
}

TEST(Guarantees, OnlyCutCoveringsAreMeasuredForTheirPromise) {
  const struct {
    int type;
    reduction::TargetMode mode;
    const char* percent;
    bool measured;
  } cases[] = {
      {reduction::kTypeFourOfFive, reduction::TargetMode::Percentage, "100", false},
      {reduction::kTypeFourOfFive, reduction::TargetMode::Percentage, "90", true},
      {reduction::kTypeThreeOfFive, reduction::TargetMode::BetCount, "100", true},
      {reduction::kTypeKeepFirst, reduction::TargetMode::BetCount, "50", false},
  };
  for (const auto& c : cases) {
    reduction::ReductionOptions options;
    options.reduction_type = c.type;
    options.target_mode = c.mode;
    options.target_percent_text = c.percent;
    EXPECT_EQ(GuaranteeMayFallShort(options), c.measured) << c.type << " " << c.percent;
  }
  EXPECT_EQ(PromisedHitLevel(reduction::kTypeTwoOfFive), 2);
}

TEST(Guarantees, StarVariantsCountOncePerRow) {
  const std::vector<uint8_t> numbers = Range(1, 6);
  const core::BetMatrix bets = AllCombinations(numbers, {{1, 2}, {3, 4}});
  const GuaranteeTable table = Measure(TotalCases(numbers, 5), 5, bets);
  EXPECT_EQ(CellText(table, 5, 5), "2-2");
  EXPECT_EQ(CellText(table, 5, 4), "10-10");
}

TEST(Guarantees, LevelOneShowsOnlyRowsOneAndZero) {
  // One bet 1..5 over the selection 1..6: five single numbers are hit, number 6 is not.
  const core::BetMatrix bets = Bets({{1, 2, 3, 4, 5, 1, 2}});
  const GuaranteeTable table = Measure(TotalCases(Range(1, 6), 1), 1, bets);
  EXPECT_EQ(table.case_count, 6);
  EXPECT_EQ(table.rows[1].cases, 5);
  EXPECT_EQ(table.rows[0].cases, 1);
  for (int j = 2; j <= 5; ++j) {
    EXPECT_FALSE(RowVisible(table, j));
    EXPECT_EQ(CaseCountText(table, j), "0") << "counts are set for hidden rows too";
  }
  EXPECT_EQ(GuaranteeSummary(table, core::kSpanish, core::SpanishSpainFormat()),
            "083,333% 1 si 1  1-1 de 1, 0-0 de 0\r\n"
            "100,000% 0 si 1  1-1 de 0");
  const std::vector<std::string> report =
      Lines(GuaranteeReport(table, core::kEnglish, core::EnglishUkFormat()));
  ASSERT_EQ(report.size(), 3U);  // two rows and the empty tail after the last line end
  EXPECT_EQ(report[0],
            "5         083.333% 1 if 1 " + std::string(52, ' ') + "     1-1          0-0     ");
  EXPECT_EQ(GuaranteeReportFileName(table), "KOMBIRA_GARANTIAS_si1.txt");
}

TEST(Guarantees, FastCountingEqualsComparingEveryBet) {
  std::mt19937 rng(20240611);
  for (int trial = 0; trial < 24; ++trial) {
    // A selection of 5..14 numbers out of 1..50.
    std::vector<uint8_t> all = Range(1, 50);
    std::shuffle(all.begin(), all.end(), rng);
    const int n = 5 + trial % 10;
    std::vector<uint8_t> selected(all.begin(), all.begin() + n);
    std::sort(selected.begin(), selected.end());

    // Bets mostly inside the selection, some outside, some repeated with other stars, a few
    // malformed rows (unsorted, repeated or out-of-range cells) that must count the same both ways.
    std::vector<Bet> bets;
    const int bet_count = 1 + static_cast<int>(rng() % 60);
    for (int b = 0; b < bet_count; ++b) {
      std::vector<uint8_t> pool = (rng() % 4 == 0) ? Range(1, 50) : selected;
      std::shuffle(pool.begin(), pool.end(), rng);
      std::sort(pool.begin(), pool.begin() + 5);
      Bet bet = {pool[0], pool[1], pool[2], pool[3], pool[4], 1, 2};
      if (rng() % 10 == 0) std::swap(bet[0], bet[4]);
      if (rng() % 12 == 0) bet[2] = bet[1];
      if (rng() % 15 == 0) bet[3] = static_cast<uint8_t>(rng() % 2 == 0 ? 0 : 77);
      bets.push_back(bet);
      if (rng() % 3 == 0) bets.push_back({bet[0], bet[1], bet[2], bet[3], bet[4], 3, 4});
    }
    const core::BetMatrix store = Bets(bets);
    BetSubsetCounts counts;
    ASSERT_TRUE(counts.Build(store, store.RowCount()));

    for (int k = 1; k <= 5; ++k) {
      SCOPED_TRACE("trial " + std::to_string(trial) + " level " + std::to_string(k));
      const CaseList cases = TotalCases(selected, k);
      ExpectSameTable(MeasureGuarantees(cases, k, counts),
                      MeasureGuaranteesDirect(cases, k, store, store.RowCount()));
    }
    const CaseList rows = NumberRowCases(store, store.RowCount());
    ExpectSameTable(MeasureGuarantees(rows, 5, counts),
                    MeasureGuaranteesDirect(rows, 5, store, store.RowCount()));
  }
}

TEST(Guarantees, FastCountingEqualsComparingEveryBetForManyBets) {
  // Past 100,000 bets the counting sweeps every 5-set instead of sorting the bets.
  std::mt19937 rng(7);
  std::vector<Bet> bets;
  std::vector<uint8_t> pool = Range(1, 50);
  for (int b = 0; b < 120000; ++b) {
    std::shuffle(pool.begin(), pool.begin() + 12, rng);  // numbers 1..12 mostly, for overlaps
    std::vector<uint8_t> pick(pool.begin(), pool.begin() + 5);
    if (b % 7 == 0) pick[0] = static_cast<uint8_t>(13 + rng() % 38);
    std::sort(pick.begin(), pick.end());
    if (std::adjacent_find(pick.begin(), pick.end()) != pick.end()) continue;
    bets.push_back({pick[0], pick[1], pick[2], pick[3], pick[4], 1, 2});
  }
  const core::BetMatrix store = Bets(bets);
  BetSubsetCounts counts;
  ASSERT_TRUE(counts.Build(store, store.RowCount()));
  const CaseList rows = NumberRowCases(store, 40);
  ExpectSameTable(MeasureGuarantees(rows, 5, counts),
                  MeasureGuaranteesDirect(rows, 5, store, store.RowCount()));
  const CaseList triples = TotalCases({2, 5, 11, 12, 30, 49, 50}, 3);
  ExpectSameTable(MeasureGuarantees(triples, 3, counts),
                  MeasureGuaranteesDirect(triples, 3, store, store.RowCount()));
}

TEST(Guarantees, StopEndsOnlyMeasurementsThatReachACheck) {
  const std::vector<uint8_t> numbers = Range(1, 12);  // 792 cases at level 5
  const core::BetMatrix few_bets = Bets({{1, 2, 3, 4, 5, 1, 2}});
  kombira::testing::RecordingProgress stop;
  stop.stop = true;

  const GuaranteeTable stopped = Measure(TotalCases(numbers, 5), 5, few_bets, stop);
  EXPECT_FALSE(stopped.completed);
  EXPECT_EQ(stop.steps, (std::vector<std::pair<int64_t, int64_t>>{{300, 792}}));
  EXPECT_EQ(GuaranteeSummary(stopped, core::kSpanish, core::SpanishSpainFormat()), "");
  EXPECT_EQ(CaseCountText(stopped, 5), "");
  // The report is still written, with rows that hold no figures.
  const std::vector<std::string> report =
      Lines(GuaranteeReport(stopped, core::kSpanish, core::SpanishSpainFormat()));
  ASSERT_EQ(report.size(), 7U);
  for (int j = 5; j >= 0; --j) {
    EXPECT_EQ(report[static_cast<std::size_t>(5 - j)], std::string(26 + 13 * (5 - j), ' '));
  }

  // Fewer than 300 cases over fewer than 1,300 bets never looks at the flag.
  EXPECT_TRUE(Measure(TotalCases(Range(1, 8), 5), 5, few_bets, stop).completed);

  // With 1,300 bets or more the first check comes before the first case.
  std::vector<Bet> many(1300, Bet{1, 2, 3, 4, 5, 1, 2});
  const core::BetMatrix many_bets = Bets(many);
  BetSubsetCounts counts;
  ASSERT_TRUE(counts.Build(many_bets, many_bets.RowCount()));
  EXPECT_FALSE(MeasureGuarantees(TotalCases(Range(1, 8), 5), 5, counts, stop).completed);
  EXPECT_FALSE(BetSubsetCounts().Build(many_bets, many_bets.RowCount(), stop));
}

TEST(Guarantees, HandBuiltTableTexts) {
  GuaranteeTable table;
  table.completed = true;
  table.level = 5;
  table.case_count = 1600;
  table.rows[5].cases = 1;
  table.rows[5].min = {0, 0, 0, 0, 0, 1234567};
  table.rows[5].max = {0, 0, 0, 0, 0, 1234567};
  table.rows[0].cases = 1599;
  table.rows[0].min = {7, kMinStart, kMinStart, kMinStart, kMinStart, kMinStart};
  table.rows[0].max = {9, 0, 0, 0, 0, 0};

  // 1 of 1,600 is 0.0625 %, an exact half at the third decimal.
  EXPECT_EQ(PercentageText(table, 5, core::kSpanish, core::SpanishSpainFormat()),
            "000,063% 5 si 5");
  EXPECT_EQ(PercentageText(table, 0, core::kSpanish, core::SpanishSpainFormat()),
            "100,000% 0 si 5");
  EXPECT_EQ(CellText(table, 0, 0), "7-9");
  EXPECT_EQ(CellText(table, 3, 1), "") << "rows without cases stay empty";

  const std::vector<std::string> report =
      Lines(GuaranteeReport(table, core::kEnglish, core::EnglishUkFormat()));
  // A limit longer than its six-character column is written as blanks.
  EXPECT_EQ(report[0].substr(0, 26 + 13), "1         000.063% 5 if 5       -      ");
  EXPECT_EQ(report[5], "1599      100.000% 0 if 5 " + std::string(65, ' ') + "     7-9     ");
}

TEST(Guarantees, PadText) {
  struct Case {
    const char* text;
    int width;
    char side;
    const char* expected;
  };
  const Case cases[] = {
      {"abc", 6, 'I', "   abc"},
      {"abc", 6, 'D', "abc   "},
      {"", 4, 'D', "    "},
      {"123456", 6, 'I', "123456"},
      {"1234567", 6, 'I', "      "},
      {"1234567890", 10, 'D', "1234567890"},
      {"12345678901", 10, 'D', "          "},
  };
  for (const Case& c : cases) EXPECT_EQ(PadText(c.text, c.width, c.side), c.expected);
}

workflow::WorkingState StateWithBets(const std::vector<uint8_t>& numbers,
                                     const std::vector<Bet>& bets) {
  workflow::WorkingState state;
  state.selected_numbers = numbers;
  state.reduced_system = Bets(bets);
  state.counts.total_reduced = static_cast<int32_t>(bets.size());
  state.counts.reduced_bets = static_cast<int32_t>(bets.size());
  return state;
}

TEST(Guarantees, AllLevelsGiveFiveReportsAndLeaveLevelFive) {
  const workflow::WorkingState state =
      StateWithBets(Range(1, 7), {{1, 2, 3, 4, 5, 1, 2}, {3, 4, 5, 6, 7, 1, 2}});
  const GuaranteeRun run = RunGuarantees(state, GuaranteeMode::Total, kAllLevels);
  ASSERT_EQ(run.tables.size(), 5U);
  EXPECT_EQ(run.Shown().level, 5);
  EXPECT_EQ(run.Shown().case_count, 21);
  EXPECT_EQ(PercentageText(run.Shown(), 0, core::kEnglish, core::EnglishUkFormat()),
            "100.000% 0 if 5");
  const std::vector<ReportFile> files =
      GuaranteeReportFiles(run, core::kSpanish, core::SpanishSpainFormat());
  ASSERT_EQ(files.size(), 5U);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(files[static_cast<std::size_t>(k - 1)].name,
              "KOMBIRA_GARANTIAS_si" + std::to_string(k) + ".txt");
    EXPECT_EQ(Lines(files[static_cast<std::size_t>(k - 1)].text).size(),
              static_cast<std::size_t>(k + 2));
  }
}

TEST(Guarantees, StopDuringAllLevelsStillCompletesLevelsTooSmallToCheck) {
  // Selection of 12: levels 1..3 have 12, 66 and 220 cases, levels 4 and 5 have 495 and 792.
  const workflow::WorkingState state = StateWithBets(Range(1, 12), {{1, 2, 3, 4, 5, 1, 2}});
  kombira::testing::RecordingProgress stop;
  stop.stop = true;
  const GuaranteeRun run = RunGuarantees(state, GuaranteeMode::Total, kAllLevels, stop);
  ASSERT_EQ(run.tables.size(), 5U);
  EXPECT_TRUE(run.tables[0].completed && run.tables[1].completed && run.tables[2].completed);
  EXPECT_FALSE(run.tables[3].completed || run.tables[4].completed);
  EXPECT_EQ(GuaranteeReportFiles(run, core::kSpanish, core::SpanishSpainFormat()).size(), 5U);
}

TEST(Guarantees, ModesAndRefusals) {
  workflow::WorkingState state = StateWithBets(Range(1, 7), {{1, 2, 3, 4, 5, 1, 2}});
  state.counts.reduced_bets = 0;
  EXPECT_EQ(RunGuarantees(state, GuaranteeMode::Total, 5).error,
            core::Message(core::MessageId::kNoBetsGenerated, core::kSpanish));
  state.counts.reduced_bets = 1;

  // Imported needs a base from a file.
  const GuaranteeRun refused = RunGuarantees(state, GuaranteeMode::Imported, 5);
  EXPECT_FALSE(refused.Ok());
  EXPECT_FALSE(refused.error.empty());

  state.base_mode = workflow::BaseMode::FromFile;
  state.imported_base.Allocate(2, 5);
  const uint8_t imported[2][5] = {{1, 2, 3, 4, 5}, {1, 2, 3, 6, 7}};
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 5; ++c) state.imported_base.Set(r + 1, c + 1, imported[r][c]);
  }
  state.imported_count = 2;
  const GuaranteeRun from_file = RunGuarantees(state, GuaranteeMode::Imported, 2);
  ASSERT_TRUE(from_file.Ok());
  EXPECT_EQ(from_file.Shown().level, 5) << "imported cases are whole bets";
  EXPECT_EQ(from_file.Shown().rows[5].cases, 1);
  EXPECT_EQ(from_file.Shown().rows[3].cases, 1);

  // Filtered cases are positions into the selection: selection 11..17, positions 1..5.
  state.selected_numbers = Range(11, 17);
  state.filtered_system.Allocate(1, 5);
  for (int c = 1; c <= 5; ++c) state.filtered_system.Set(1, c, static_cast<uint8_t>(c));
  state.counts.filtered_bets = 1;
  const GuaranteeRun filtered = RunGuarantees(state, GuaranteeMode::Filtered, 5);
  ASSERT_TRUE(filtered.Ok());
  EXPECT_EQ(filtered.Shown().rows[0].cases, 1) << "11..15 share nothing with 1..5";
}

TEST(Guarantees, WindowTexts) {
  EXPECT_EQ(
      GuaranteeTitle(GuaranteeMode::Total, 2118760, core::kSpanish, core::SpanishSpainFormat()),
      "Garantías sobre el SISTEMA TOTAL (2.118.760 Apuestas)");
  EXPECT_EQ(GuaranteeTitle(GuaranteeMode::Filtered, 1234, core::kEnglish, core::EnglishUkFormat()),
            "Guarantees over FILTER SYSTEM (1,234 Tickets)");
  workflow::WorkingState state;
  state.selected_numbers = Range(1, 50);
  state.counts.filtered_bets = 1000;
  const auto titles = GuaranteeTitles(state, core::kSpanish, core::SpanishSpainFormat());
  EXPECT_EQ(titles[0], "Garantías sobre el SISTEMA TOTAL (2.118.760 Apuestas)");
  EXPECT_EQ(titles[1], "Garantías sobre el SISTEMA IMPORTADO") << "bare without a file base";
  EXPECT_EQ(titles[2], "Garantías sobre el SISTEMA CONDICIONADO (1.000 Apuestas)");
  EXPECT_EQ(CurrentBetsText(12345, core::kEnglish, core::EnglishUkFormat()),
            "Current tickets : 12,345");
  EXPECT_EQ(GuaranteeLevelItem(0, core::kSpanish), "Todas");
  EXPECT_EQ(GuaranteeLevelItem(3, core::kSpanish), "si 3 Aciertos");
  EXPECT_EQ(GuaranteeLevelItem(5, core::kEnglish), "if 5 Successes");
}

TEST(Guarantees, ParseChoice) {
  struct Case {
    const char* text;
    bool ok;
    GuaranteeMode mode;
    int level;
  };
  const Case cases[] = {
      {"total:3", true, GuaranteeMode::Total, 3},
      {"total:all", true, GuaranteeMode::Total, kAllLevels},
      {"imported", true, GuaranteeMode::Imported, 5},
      {"filtered", true, GuaranteeMode::Filtered, 5},
      {"total:0", false, GuaranteeMode::Total, 0},
      {"total:6", false, GuaranteeMode::Total, 0},
      {"total", false, GuaranteeMode::Total, 0},
      {"", false, GuaranteeMode::Total, 0},
  };
  for (const Case& c : cases) {
    const GuaranteeChoiceResult result = ParseGuaranteeChoice(c.text, core::kEnglish);
    ASSERT_EQ(result.choice.has_value(), c.ok) << c.text;
    EXPECT_EQ(result.error.empty(), c.ok);
    if (c.ok) {
      EXPECT_EQ(result.choice->mode, c.mode);
      EXPECT_EQ(result.choice->level_index, c.level);
    }
  }
}

}  // namespace
}  // namespace kombira::analysis
