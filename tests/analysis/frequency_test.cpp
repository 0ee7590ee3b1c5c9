#include "analysis/frequency.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "analysis_fixture.h"

namespace kombira::analysis {
namespace {

using testing::Bets;
using testing::Lines;

const core::BetMatrix& ThreeBets() {
  static const core::BetMatrix bets = Bets({
      {1, 2, 3, 4, 5, 1, 2},
      {1, 2, 3, 4, 6, 1, 2},
      {1, 2, 3, 7, 8, 1, 3},
  });
  return bets;
}

TEST(Frequency, CountAndPercentageTexts) {
  const FrequencyTallies tallies = TallyFrequencies(ThreeBets(), 3);
  struct Case {
    int number;
    const char* count;
    const char* spanish;
    const char* english;
  };
  const Case cases[] = {
      {1, "3", "100 %", "100 %"},
      {4, "2", "66,67 %", "66.67 %"},
      {5, "1", "33,33 %", "33.33 %"},
      {10, "", "", ""},
  };
  const core::NumberFormat es = core::SpanishSpainFormat();
  const core::NumberFormat en = core::EnglishUkFormat();
  for (const Case& c : cases) {
    EXPECT_EQ(NumberTexts(tallies, TallyDisplay::Counts, es)[static_cast<std::size_t>(c.number)],
              c.count);
    EXPECT_EQ(
        NumberTexts(tallies, TallyDisplay::Percentages, es)[static_cast<std::size_t>(c.number)],
        c.spanish);
    EXPECT_EQ(
        NumberTexts(tallies, TallyDisplay::Percentages, en)[static_cast<std::size_t>(c.number)],
        c.english);
  }
  const auto stars = StarTexts(tallies, TallyDisplay::Percentages, es);
  EXPECT_EQ(stars[1], "100 %");
  EXPECT_EQ(stars[3], "33,33 %");
  EXPECT_EQ(stars[12], "");
  // Halves go to the even neighbour: 1 of 8 is 12.5, 1 of 32 is 3.125, 3 of 32 is 9.375.
  EXPECT_EQ(TallyText(1, 8, TallyDisplay::Percentages, es), "12,5 %");
  EXPECT_EQ(TallyText(1, 32, TallyDisplay::Percentages, es), "3,12 %");
  EXPECT_EQ(TallyText(3, 32, TallyDisplay::Percentages, es), "9,38 %");
  // 30 million bets: counter x 100 would not fit in 32 bits.
  EXPECT_EQ(TallyText(30000000, 30000000, TallyDisplay::Percentages, es), "100 %");
}

TEST(Frequency, PercentagesAddUpToFiveNumbersAndTwoStarsPerBet) {
  std::vector<testing::Bet> bets;
  for (int i = 0; i < 7; ++i) {
    const auto b = static_cast<uint8_t>(1 + 6 * i);
    bets.push_back({b, static_cast<uint8_t>(b + 1), static_cast<uint8_t>(b + 3),
                    static_cast<uint8_t>(b + 4), static_cast<uint8_t>(b + 9),
                    static_cast<uint8_t>(1 + i % 5), static_cast<uint8_t>(7 + i % 3)});
  }
  const FrequencyTallies tallies = TallyFrequencies(Bets(bets), 7);
  const core::NumberFormat en = core::EnglishUkFormat();
  double numbers = 0;
  for (const std::string& t : NumberTexts(tallies, TallyDisplay::Percentages, en)) {
    if (!t.empty()) numbers += std::strtod(t.c_str(), nullptr);
  }
  double stars = 0;
  for (const std::string& t : StarTexts(tallies, TallyDisplay::Percentages, en)) {
    if (!t.empty()) stars += std::strtod(t.c_str(), nullptr);
  }
  EXPECT_NEAR(numbers, 500.0, 0.5);
  EXPECT_NEAR(stars, 200.0, 0.1);
}

TEST(Frequency, StarPairList) {
  EXPECT_EQ(StarPairsText(ThreeBets(), 3), "01. 01 - 02: 2\r\n02. 01 - 03: 1\r\n");
  const core::BetMatrix same = Bets({{1, 2, 3, 4, 5, 1, 2}, {6, 7, 8, 9, 10, 1, 2}});
  EXPECT_EQ(StarPairsText(same, 2), "01. 01 - 02: 2\r\n");
  // Stars not yet joined (0) are not a pair.
  EXPECT_EQ(StarPairsText(Bets({{1, 2, 3, 4, 5, 0, 0}}), 1), "");
}

TEST(Frequency, ReportLayout) {
  const FrequencyTallies tallies = TallyFrequencies(ThreeBets(), 3);
  const core::NumberFormat es = core::SpanishSpainFormat();
  const std::string counts =
      FrequencyReport(NumberTexts(tallies, TallyDisplay::Counts, es),
                      StarTexts(tallies, TallyDisplay::Counts, es), core::kSpanish);
  const std::vector<std::string> lines = Lines(counts);
  ASSERT_EQ(lines.size(), 22U);
  EXPECT_EQ(lines[0], "KOMBIRA ANALISIS:");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "NUMEROS:");
  EXPECT_EQ(lines[4],
            "1 3         10 --        19 --        28 --        37 --        46 --        ");
  EXPECT_EQ(lines[12], "9 --        18 --        27 --        36 --        45 --        ");
  EXPECT_EQ(lines[13], "");
  EXPECT_EQ(lines[14], "");
  EXPECT_EQ(lines[15], "ESTRELLAS:");
  EXPECT_EQ(lines[17], " 1 3          5 --         9 --        ");
  EXPECT_EQ(lines[20], " 4 --         8 --         12 --        ");
  EXPECT_EQ(counts.substr(counts.size() - 4), "  \r\n")
      << "the writer adds the file's last line end";

  const std::vector<std::string> percent =
      Lines(FrequencyReport(NumberTexts(tallies, TallyDisplay::Percentages, es),
                            StarTexts(tallies, TallyDisplay::Percentages, es), core::kEnglish));
  EXPECT_EQ(percent[0], "ANALYSIS KOMBIRA:");
  EXPECT_EQ(percent[2], "NUMBERS:");
  EXPECT_EQ(percent[15], "STARS:");
  EXPECT_EQ(percent[7].substr(0, 12), "4 66,67 %   ");
  EXPECT_EQ(percent[4].substr(0, 12), "1 100 %     ");
}

TEST(Frequency, CurrentBetsComeFromTheReducedSystem) {
  workflow::WorkingState state;
  state.reduced_system = ThreeBets();
  state.counts.total_reduced = 2;
  const FrequencyTallies tallies = TallyFrequencies(state);
  EXPECT_EQ(tallies.bets, 2);
  EXPECT_EQ(tallies.numbers[4], 2);
  EXPECT_EQ(tallies.numbers[7], 0);
  EXPECT_EQ(tallies.stars[2], 2);
}

}  // namespace
}  // namespace kombira::analysis
