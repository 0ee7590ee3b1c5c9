#include "reduction/run_texts.h"

#include <gtest/gtest.h>

namespace kombira::reduction {
namespace {

TEST(RunTexts, ElapsedTimeGrowsHoursOnlyWhenNeeded) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0:00"}, {7, "0:07"}, {750, "12:30"}, {3723, "1:02:03"}, {-5, "0:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(ElapsedText(seconds), text) << seconds;
}

TEST(RunTexts, BestSoFarNamesCountAndCycleInBothLanguages) {
  EXPECT_EQ(BestSoFarText("32", 32, 5, core::kSpanish),
            "Mejor hasta ahora: 32 apuestas, en el ciclo 5");
  EXPECT_EQ(BestSoFarText("1", 1, 2, core::kEnglish), "Best so far: 1 ticket, found in cycle 2");
  EXPECT_EQ(BestSoFarText("1.234", 1234, 0, core::kSpanish), "");
  EXPECT_EQ(BestSoFarText("4", 4, kFoundByCompaction, core::kSpanish),
            "Mejor hasta ahora: 4 apuestas, al compactar");
  EXPECT_EQ(BestSoFarText("1", 1, kFoundByCompaction, core::kEnglish),
            "Best so far: 1 ticket, found by compaction");
}

}  // namespace
}  // namespace kombira::reduction
