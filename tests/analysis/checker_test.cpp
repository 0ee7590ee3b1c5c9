#include "analysis/checker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "analysis_fixture.h"
#include "core/message_catalog.h"
#include "support/recording_progress.h"

namespace kombira::analysis {
namespace {

using testing::Bet;
using testing::Bets;
using testing::Lines;

constexpr Draw kDraw = {1, 2, 3, 4, 5, 6, 7};

// A bet sharing `h` numbers and `e` stars with kDraw.
Bet BetWithHits(int h, int e) {
  Bet bet{};
  int next_miss = 40;
  std::vector<int> numbers;
  for (int i = 0; i < h; ++i) numbers.push_back(i + 1);
  while (numbers.size() < 5) numbers.push_back(next_miss++);
  std::sort(numbers.begin(), numbers.end());
  for (int i = 0; i < 5; ++i)
    bet[static_cast<std::size_t>(i)] = static_cast<uint8_t>(numbers[static_cast<std::size_t>(i)]);
  bet[5] = static_cast<uint8_t>(e >= 1 ? 6 : 10);
  bet[6] = static_cast<uint8_t>(e >= 2 ? 7 : 11);
  return bet;
}

TEST(Checker, EveryCategoryCountsOnlyItsBets) {
  // Category k gets k + 1 bets, so a bet landing in the wrong counter shows at once.
  std::vector<Bet> bets;
  for (int k = 0; k < kCategoryCount; ++k) {
    const PrizeCategory& category = kPrizeCategories[static_cast<std::size_t>(k)];
    for (int copy = 0; copy <= k; ++copy) {
      bets.push_back(BetWithHits(category.numbers_hit, category.stars_hit));
    }
  }
  const core::BetMatrix store = Bets(bets);
  const CheckCounters counters = CheckBets(store, store.RowCount(), kDraw);
  for (int k = 0; k < kCategoryCount; ++k) {
    const PrizeCategory& category = kPrizeCategories[static_cast<std::size_t>(k)];
    EXPECT_EQ(counters.count[static_cast<std::size_t>(k)], k + 1) << category.label;
    EXPECT_EQ(counters.Of(category.numbers_hit, category.stars_hit), k + 1);
  }
}

TEST(Checker, SingleJackpotSummary) {
  const core::BetMatrix store = Bets({{1, 2, 3, 4, 5, 6, 7}});
  const CheckCounters counters = CheckBets(store, 1, kDraw);
  const std::string expected =
      "Boletos : 1\r\n"
      "Apuestas : 1\r\n"
      "Importe : 2,50\r\n"
      "De 5 + 2 :  1\r\n"
      "De 5 + 1 :  -\r\n"
      "De 5 + 0 :  -\r\n"
      "De 4 + 2 :  -\r\n"
      "De 4 + 1 :  -\r\n"
      "De 3 + 2 :  -\r\n"
      "De 4 + 0 :  -\r\n"
      "De 2 + 2 :  -\r\n"
      "De 3 + 1 :  -\r\n"
      "De 3 + 0 :  -\r\n"
      "De 1 + 2 :  -\r\n"
      "De 2 + 1 :  -\r\n"
      "De 2 + 0 :  -\r\n"
      "----------------\r\n"
      "De 1 + 1 :  -\r\n"
      "De 1 + 0 :  -\r\n"
      "De 0 + 2 :  -\r\n"
      "De 0 + 1 :  -\r\n"
      "De 0 + 0 :  -";
  EXPECT_EQ(CheckSummary(counters, 1, 2.5, core::kSpanish, core::SpanishSpainFormat()), expected);

  const std::vector<std::string> english =
      Lines(CheckSummary(counters, 1, 2.5, core::kEnglish, core::EnglishUkFormat()));
  ASSERT_EQ(english.size(), 22U);
  EXPECT_EQ(english[0], "Tickets/5 : 1");
  EXPECT_EQ(english[1], "Tickets : 1");
  EXPECT_EQ(english[2], "Prize : 2.50");
}

TEST(Checker, TicketsRoundUpToFiveBets) {
  struct Case {
    int32_t bets;
    double price;
    const char* tickets;
    const char* amount;
  };
  const Case cases[] = {
      {0, 2.5, "Boletos : 0", "Importe : 0,00"},
      {5, 2.5, "Boletos : 1", "Importe : 12,50"},
      {6, 2.5, "Boletos : 2", "Importe : 15,00"},
      {3, 2.35, "Boletos : 1", "Importe : 7,05"},
      {2118760, 2.5, "Boletos : 423752", "Importe : 5296900,00"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> lines = Lines(
        CheckSummary(CheckCounters{}, c.bets, c.price, core::kSpanish, core::SpanishSpainFormat()));
    EXPECT_EQ(lines[0], c.tickets);
    EXPECT_EQ(lines[1], "Apuestas : " + std::to_string(c.bets));
    EXPECT_EQ(lines[2], c.amount);
    if (c.bets == 0) {
      for (std::size_t i = 3; i < lines.size(); ++i) {
        if (lines[i] != "----------------") {
          EXPECT_EQ(lines[i].back(), '-') << lines[i];
        }
      }
    }
  }
}

TEST(Checker, EmptyDrawCountsEveryBetAsNoHit) {
  // Stars not yet joined (0) must not match the empty places of the draw.
  const core::BetMatrix store = Bets({{1, 2, 3, 4, 5, 6, 7}, {10, 20, 30, 40, 50, 0, 0}});
  const CheckCounters counters = CheckBets(store, 2, Draw{});
  EXPECT_EQ(counters.Of(0, 0), 2);
  EXPECT_TRUE(IsValidDraw(Draw{}));
}

TEST(Checker, DrawValidity) {
  struct Case {
    Draw draw;
    bool valid;
  };
  const Case cases[] = {
      {{1, 2, 3, 4, 5, 6, 7}, true},   {{46, 47, 48, 49, 50, 11, 12}, true},
      {{0, 0, 0, 0, 0, 0, 0}, true},   {{1, 2, 3, 4, 0, 6, 7}, false},  // four numbers
      {{1, 2, 3, 4, 5, 6, 0}, false},                                   // one star
      {{0, 0, 0, 0, 0, 6, 7}, false},  // stars only (numbers cleared)
      {{1, 2, 3, 4, 5, 0, 0}, false},  {{1, 1, 3, 4, 5, 6, 7}, false},  // repeated number
      {{1, 2, 3, 4, 5, 7, 7}, false},                                   // repeated star
      {{1, 2, 3, 4, 51, 6, 7}, false}, {{1, 2, 3, 4, 5, 6, 13}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidDraw(c.draw), c.valid);
    EXPECT_EQ(DrawWarning(c.draw, core::kSpanish).empty(), c.valid);
  }
  EXPECT_EQ(DrawWarning({1, 2, 3, 4, 0, 6, 7}, core::kSpanish),
            "AVISO: HAY QUE SELECCIONAR 5 NUMEROS Y 2 ESTRELLAS PARA ESCRUTAR");
  EXPECT_EQ(DrawWarning({1, 2, 3, 4, 0, 6, 7}, core::kEnglish),
            "WARNING: SELECT 5 NUMBERS AND 2 STARS TO CHECK");
}

TEST(Checker, ParseDrawText) {
  struct Case {
    const char* text;
    std::optional<Draw> draw;
  };
  const Case cases[] = {
      {"1,2,3,4,5+6,7", Draw{1, 2, 3, 4, 5, 6, 7}},
      {" 50, 01 ,25,3,4 + 12 , 1", Draw{1, 3, 4, 25, 50, 1, 12}},
      {"1,2,3,4+6,7", std::nullopt},
      {"1,2,3,4,5,6+6,7", std::nullopt},
      {"1,2,3,4,5+6", std::nullopt},
      {"1,2,3,4,5+6,7+8", std::nullopt},
      {"1,2,3,4,5 6,7", std::nullopt},
      {"1,2,3,4,51+6,7", std::nullopt},
      {"0,2,3,4,5+6,7", std::nullopt},
      {"1,2,3,4,5+6,13", std::nullopt},
      {"1,1,3,4,5+6,7", std::nullopt},
      {"1,2,3,4,5+7,7", std::nullopt},
      {"1,2,x,4,5+6,7", std::nullopt},
      {"1,2,,4,5+6,7", std::nullopt},
      {"1,2,3,4,-5+6,7", std::nullopt},
      {"1,2,3,4,0005+6,7", std::nullopt},
      {"", std::nullopt},
      {"+", Draw{}},
      {" + ", Draw{}},
      {"++", std::nullopt},
      {"0,0,0,0,0+0,0", std::nullopt},
      {"1,2,3,4,5+", std::nullopt},
      {"+6,7", std::nullopt},
  };
  for (const Case& c : cases) {
    const DrawParseResult result = ParseDraw(c.text, core::kEnglish);
    EXPECT_EQ(result.draw, c.draw) << c.text;
    EXPECT_EQ(result.error.empty(), c.draw.has_value()) << c.text;
  }
  EXPECT_NE(ParseDraw("1+2", core::kSpanish).error.find("Sorteo no válido"), std::string::npos);
  EXPECT_NE(ParseDraw("1+2", core::kEnglish).error.find("Invalid draw"), std::string::npos);
}

TEST(Checker, YieldsEvery8000BetsAndStaysInsideTheStore) {
  core::BetMatrix store(16001, 7);
  for (int32_t r = 1; r <= store.RowCount(); ++r) {
    for (int c = 1; c <= 5; ++c) store.Set(r, c, static_cast<uint8_t>(10 + c));
    store.Set(r, 6, 1);
    store.Set(r, 7, 2);
  }
  kombira::testing::RecordingProgress progress;
  const CheckCounters counters = CheckBets(store, store.RowCount(), kDraw, progress);
  EXPECT_EQ(progress.yields, 2);
  EXPECT_EQ(counters.Of(0, 0), 16001);
  // A count larger than the store checks what the store holds.
  EXPECT_EQ(CheckBets(store, 20000, kDraw).Of(0, 0), 16001);
}

TEST(Checker, CurrentBetsAreTheReducedRowsOnlyWhenBetsWereGenerated) {
  workflow::WorkingState state;
  state.reduced_system = Bets({{1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 8, 9}});
  state.counts.total_reduced = 2;
  state.counts.reduced_bets = 1;
  EXPECT_EQ(CheckCurrentBets(state, kDraw).Of(5, 2), 1);
  EXPECT_EQ(CheckCurrentBets(state, kDraw).Of(5, 0), 1);
  state.counts.reduced_bets = 0;
  EXPECT_EQ(CurrentBetCount(state), 0);
}

TEST(CheckerGrid, SelectionLimitsAndFixedMarks) {
  DrawGrid grid;
  for (int m = 1; m <= 6; ++m) LeftClickNumber(grid, m);
  EXPECT_FALSE(grid.number[6]) << "a sixth number is refused";
  RightClickNumber(grid, 6);
  EXPECT_FALSE(grid.fixed[6]) << "only selected numbers can be fixed";
  RightClickNumber(grid, 2);
  EXPECT_TRUE(grid.fixed[2]);
  LeftClickNumber(grid, 2);
  EXPECT_FALSE(grid.number[2]);
  EXPECT_FALSE(grid.fixed[2]) << "deselecting drops the fixed mark";

  ClickStar(grid, 3);
  ClickStar(grid, 1);
  ClickStar(grid, 9);
  EXPECT_FALSE(grid.star[9]) << "a third star is refused";
  EXPECT_EQ(DrawFromGrid(grid), (Draw{1, 3, 4, 5, 0, 1, 3}));

  ClearNumbers(grid);
  EXPECT_EQ(DrawFromGrid(grid), (Draw{0, 0, 0, 0, 0, 1, 3}));
  EXPECT_FALSE(IsValidDraw(DrawFromGrid(grid))) << "stars left alone get message 62";

  const DrawGrid restored = GridFromDraw({7, 9, 11, 13, 60, 2, 12});
  EXPECT_EQ(DrawFromGrid(restored), (Draw{7, 9, 11, 13, 0, 2, 12})) << "60 is ignored";
}

TEST(CheckerGrid, RandomDrawKeepsFixedNumbers) {
  core::RandomGenerator random;
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    random.Restart(seed);
    DrawGrid grid;
    for (int m : {8, 20, 33}) {
      LeftClickNumber(grid, m);
      RightClickNumber(grid, m);
    }
    LeftClickNumber(grid, 40);  // selected but not fixed: may go
    RandomDraw(grid, true, true, random);
    const Draw draw = DrawFromGrid(grid);
    ASSERT_TRUE(IsValidDraw(draw)) << seed;
    const std::set<int> numbers(draw.begin(), draw.begin() + 5);
    EXPECT_TRUE(numbers.count(8) && numbers.count(20) && numbers.count(33)) << seed;
    EXPECT_TRUE(grid.fixed[8] && grid.fixed[20] && grid.fixed[33]);
  }
  // Stars only: the numbers stay as they were.
  DrawGrid grid = GridFromDraw(kDraw);
  random.Restart(7);
  RandomDraw(grid, false, true, random);
  const Draw draw = DrawFromGrid(grid);
  EXPECT_EQ((std::vector<uint8_t>(draw.begin(), draw.begin() + 5)),
            (std::vector<uint8_t>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(IsValidDraw(draw));
}

}  // namespace
}  // namespace kombira::analysis
