#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bet_matrix.h"
#include "core/key_filters.h"
#include "core/message_catalog.h"
#include "core/random.h"

namespace kombira::core {
namespace {

TEST(BetMatrix, ReallocatingLeavesNoTraceOfOldRows) {
  BetMatrix m(3, 7);
  m.Set(2, 7, 12);
  m.Allocate(5, 7);
  EXPECT_EQ(m.RowCount(), 5);
  for (int r = 1; r <= 5; ++r)
    for (int c = 1; c <= 7; ++c) EXPECT_EQ(m.Get(r, c), 0);
  m.Free();
  EXPECT_EQ(m.RowCount(), 0);
}

TEST(SortAscending, SortsSmallArrays) {
  const std::vector<std::vector<double>> cases = {
      {4, 1, 3, 2}, {7, 7, 7, 7}, {1, 2, 3, 4}, {9, 0, 9, 0}, {5}};
  for (auto values : cases) {
    auto expected = values;
    std::sort(expected.begin(), expected.end());
    SortAscending(values.data(), 0, static_cast<int>(values.size()) - 1);
    EXPECT_EQ(values, expected);
  }
}

TEST(MessageCatalog, UnknownCodesAndLanguages) {
  for (UiLanguage lang : {kSpanish, kEnglish, 0}) {
    EXPECT_EQ(Message(0, lang), "ERROR 1");
    EXPECT_EQ(Message(91, lang), "ERROR 1");
    EXPECT_EQ(Message(5, lang), "ERROR 1");
  }
  EXPECT_EQ(Message(MessageId::kTooFewNumbers, kSpanish),
            "AVISO: DEBE SELECCIONAR MINIMO 5 NUMEROS");
  EXPECT_EQ(Message(MessageId::kTooFewNumbers, 7),
            "WARNING: MINIMUM 5 NUMBERS");  // any value but 1 is English
  EXPECT_EQ(Message(MessageId::kImportLimitStart, kSpanish), "SOLO SE PUEDEN IMPORTAR ");
  EXPECT_EQ(Message(MessageId::kImportLimitEnd, kEnglish), " TICKETS");
  EXPECT_EQ(Message(MessageId::kImportFailed, kEnglish), Message(MessageId::kOpenFailed, kEnglish));
  EXPECT_EQ(Message(MessageId::kNoBetsAfterFilters, kSpanish),
            "ERROR: Se han generado 0 apuestas después de condicionar, cambie las condiciones");
}

TEST(MessageCatalog, MessageSixHoldsOneLineBreakBetweenItsSentences) {
  const std::string text = Message(MessageId::kNoBetsImported, kSpanish);
  const auto at = text.find("\r\n");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(text.find("\r\n", at + 1), std::string::npos);
  EXPECT_EQ(text.substr(0, at), "AVISO: Se han importado 0 apuestas.");
  EXPECT_EQ(text.substr(at + 2, 31), "El fichero ha de estar en forma");
}

TEST(KeyFilters, DigitAndDecimalRules) {
  EXPECT_EQ(DigitKeyFilter(U'7'), U'7');
  EXPECT_EQ(DigitKeyFilter(kBackspaceKey), kBackspaceKey);
  EXPECT_EQ(DigitKeyFilter(kEscapeKey), kEscapeKey);
  EXPECT_FALSE(DigitKeyFilter(U'a'));
  EXPECT_FALSE(DigitKeyFilter(U'-'));
  EXPECT_FALSE(DigitKeyFilter(U','));

  EXPECT_FALSE(DecimalKeyFilter(U"2,5", U','));
  EXPECT_EQ(DecimalKeyFilter(U"2.5", U','), U',');
  EXPECT_EQ(DecimalKeyFilter(U"2.5", U'.'), U'.');
  EXPECT_EQ(DecimalKeyFilter(U"", U'3'), U'3');
  EXPECT_FALSE(DecimalKeyFilter(U"", U'e'));
}

TEST(RandomGenerator, RestartRepeatsAndStaysInUnitInterval) {
  RandomGenerator a, b;
  a.Restart(1234);
  b.Restart(1234);
  for (int i = 0; i < 1000; ++i) {
    const double u = a.Next();
    ASSERT_EQ(u, b.Next());
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
  }
  b.Restart(1235);
  a.Restart(1234);
  EXPECT_NE(a.Next(), b.Next());
  a.SeedFromClock();
  b.SeedFromClock();
  EXPECT_NE(a.Next(), b.Next());
}

}  // namespace
}  // namespace kombira::core
