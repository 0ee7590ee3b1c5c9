#include "filters/control_help.h"

#include <gtest/gtest.h>

namespace kombira::filters {
namespace {

TEST(ControlHelp, FiguresAreReadAsNumbersPerGroup) {
  const struct {
    const char* figure;
    core::UiLanguage language;
    const char* text;
  } cases[] = {
      {"3-2", core::kSpanish, "3 números en un grupo y 2 en otro"},
      {"2-1-1-1", core::kSpanish, "2 números en un grupo, 1 en otro, 1 en otro y 1 en otro"},
      {"5-0", core::kEnglish, "5 numbers in one group and 0 in another"},
      {"1-1-1-1-1", core::kEnglish,
       "1 number in one group, 1 in another, 1 in another, 1 in another and 1 in another"},
      {"5", core::kSpanish, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FigureExplanation(c.figure, c.language), c.text);
}

TEST(ControlHelp, CountButtonsAndThePickerNameWhatTheyServe) {
  EXPECT_EQ(CountButtonToolTip("DECENA 1-9 :", core::kSpanish),
            "Elige los aciertos aceptados de DECENA 1-9");
  EXPECT_EQ(CountButtonToolTip("  ", core::kEnglish), "Picks the accepted counts");
  EXPECT_EQ(CountPickerTitle("ACIERTOS", "FILTRO DE DECENAS"), "ACIERTOS - FILTRO DE DECENAS");
  EXPECT_EQ(CountPickerTitle("ACIERTOS", ""), "ACIERTOS");
}

}  // namespace
}  // namespace kombira::filters
