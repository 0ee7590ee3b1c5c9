#include <gtest/gtest.h>

#include <string>

#include "reduction/reduction.h"
#include "reduction/reduction_options.h"

namespace kombira::reduction {
namespace {

struct KeepCase {
  TargetMode mode;
  std::string text;  // the box the mode reads
  int32_t filtered;
  int32_t kept;
  std::string corrected;
};

class KeepFirstBetsTest : public ::testing::TestWithParam<KeepCase> {};

TEST_P(KeepFirstBetsTest, KeepsTheRuleCountAndCorrectsTheBox) {
  const KeepCase& c = GetParam();
  ReductionOptions options;
  options.target_mode = c.mode;
  std::string& box =
      c.mode == TargetMode::Percentage ? options.target_percent_text : options.requested_bets_text;
  box = c.text;
  EXPECT_EQ(KeepFirstBets(c.filtered, options), c.kept);
  EXPECT_EQ(box, c.corrected);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeepFirstBetsTest,
                         ::testing::Values(
                             // Halves go to the even neighbour.
                             KeepCase{TargetMode::Percentage, "50", 5, 2, "50"},
                             KeepCase{TargetMode::Percentage, "50", 7, 4, "50"},
                             KeepCase{TargetMode::Percentage, "30", 5, 2, "30"},  // 1.5 -> 2
                             KeepCase{TargetMode::Percentage, "10", 5, 0,
                                      "10"},  // 0.5 -> 0, refused by the caller
                             KeepCase{TargetMode::Percentage, "100", 252, 252, "100"},
                             KeepCase{TargetMode::Percentage, "250", 252, 252, "100"},
                             KeepCase{TargetMode::Percentage, "101", 252, 252, "100"},
                             KeepCase{TargetMode::Percentage, "", 252, 252, "100"},
                             KeepCase{TargetMode::Percentage, "0", 300, 3, "1"},
                             KeepCase{TargetMode::Percentage, "99", 2118760, 2097572, "99"},
                             KeepCase{TargetMode::BetCount, "10", 252, 10, "10"},
                             KeepCase{TargetMode::BetCount, "252", 252, 252, "252"},
                             KeepCase{TargetMode::BetCount, "5000", 252, 252, "5000"},
                             KeepCase{TargetMode::BetCount, "0", 252, 1, "1"},
                             KeepCase{TargetMode::BetCount, "", 252, 1, "1"}));

TEST(ReductionTextsTest, ListTextsAreTheUsersTexts) {
  EXPECT_STREQ(ReductionTypeText(kTypeKeepFirst), "5 (n)");
  EXPECT_STREQ(ReductionTypeText(kTypeFourOfFive), "4 (n-1)");
  EXPECT_STREQ(ReductionTypeText(kTypeThreeOfFive), "3 (n-2)");
  EXPECT_STREQ(ReductionTypeText(kTypeTwoOfFive), "2 (n-3)");
  EXPECT_STREQ(ReductionMethodText(kMethodFast), "Fast");
  EXPECT_STREQ(ReductionMethodText(kMethodOptimus), "Optimus");
  EXPECT_STREQ(StarModeText(kStarsAllPairs), "2 (n)");
  EXPECT_STREQ(StarModeText(kStarsOneLess), "1 (n-1)");
  EXPECT_STREQ(StarModeText(kStarsRandom), "Random");
  EXPECT_STREQ(StarModeText(kStarsSequential), "Secuential");
}

}  // namespace
}  // namespace kombira::reduction
