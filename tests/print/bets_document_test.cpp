// The printed document: its sections in both languages, the bets in the list's order, and the
// page arithmetic that places every bet once.
#include "print/bets_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/message_catalog.h"
#include "print_fixture.h"

namespace kombira::print {
namespace {

using testing::Bets;
using testing::CalculatedState;
using testing::kBritain;
using testing::kSpain;

std::vector<std::string> Headings(const PrintDocument& document) {
  std::vector<std::string> headings;
  for (const DocumentSection& section : document.sections) headings.push_back(section.heading);
  return headings;
}

bool HasLine(const PrintDocument& document, const std::string& line) {
  for (const DocumentSection& section : document.sections)
    for (const std::string& text : section.lines)
      if (text == line) return true;
  return false;
}

TEST(BetsDocument, EverySectionInOrderInBothLanguages) {
  struct Case {
    core::UiLanguage language;
    QLocale locale;
    std::vector<std::string> headings;
    std::string bets_heading;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {core::kSpanish,
       kSpain,
       {"COMBINACIÓN", "FILTROS EN USO (apuestas eliminadas)", "REDUCCIÓN", "APUESTAS Y PRECIOS"},
       "APUESTAS (3)",
       {"Nombre: sistema.xml", "7 Números y 3 Estrellas", "Números: 01 02 03 04 05 06 07",
        "Estrellas: 01 02 03", "2.Decenas: 1.200 x 3 = 3.600", "5.Pares e Impares: 5 x 3 = 15",
        "Tipo: 4 (n-1)", "Método: Fast", "Ciclos: 20 (mejor ciclo 3)", "Compactación: de 1.500 a 3",
        "En reducción: 3 x 3 = 9 - 22,50 Euros", "Precio de la apuesta: 2,50 Euros"}},
      {core::kEnglish,
       kBritain,
       {"COMBINATION", "FILTERS IN USE (eliminated tickets)", "REDUCTION", "TICKETS AND PRICES"},
       "TICKETS (3)",
       {"Name: sistema.xml", "7 Numbers and 3 Stars", "Stars: 01 02 03",
        "2.Tens: 1,200 x 3 = 3,600",
        // The window's caption escapes the ampersand; paper shows it once.
        "5.Odd & Even numbers: 5 x 3 = 15", "Type: 4 (n-1)", "Cycles: 20 (best cycle 3)",
        "Compaction: from 1,500 to 3", "Covered: 3 x 3 = 9 - 22.50 Euros"}},
  };
  for (const Case& c : cases) {
    files::BaseFileState base;
    base.name = "sistema.xml";
    const PrintDocument document = BuildBetsDocument(CalculatedState(c.language, Bets(3)), base,
                                                     "13/12/2026", c.locale, std::nullopt);
    EXPECT_EQ(document.title, "KOMBIRAMAX - sistema.xml");
    EXPECT_EQ(document.date, "13/12/2026");
    EXPECT_EQ(Headings(document), c.headings);
    EXPECT_EQ(document.bets_heading, c.bets_heading);
    EXPECT_EQ(document.bets.count, 3);
    for (const std::string& line : c.lines) EXPECT_TRUE(HasLine(document, line)) << line;
    // The bets come last, after every section.
    const std::vector<DocumentLine> lines = TextLines(document);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().text, c.bets_heading);
    EXPECT_EQ(lines.back().style, LineStyle::Heading);
  }
}

TEST(BetsDocument, WithoutFiltersOrCalculationSaysSoAndHasNoBets) {
  workflow::WorkingState state;
  const PrintDocument document =
      BuildBetsDocument(state, files::BaseFileState{}, "", kSpain, std::nullopt);
  EXPECT_TRUE(HasLine(document, "Ninguno"));
  EXPECT_TRUE(HasLine(document, "Compactación: no"));
  EXPECT_EQ(document.bets.count, 0);
  EXPECT_NE(TextLines(document).back().style, LineStyle::Heading);
}

TEST(BetsDocument, MeasuredGuaranteeShowsTheLevelsDownToTheTarget) {
  // The filtered system is every 5-combination of 1..7; the bets keep the first 15 of them.
  core::BetMatrix filtered(21, 5);
  core::BetMatrix bets(15, 7);
  int32_t row = 0;
  for (int a = 1; a <= 3; ++a)
    for (int b = a + 1; b <= 4; ++b)
      for (int c = b + 1; c <= 5; ++c)
        for (int d = c + 1; d <= 6; ++d)
          for (int e = d + 1; e <= 7; ++e) {
            ++row;
            const uint8_t combination[5] = {uint8_t(a), uint8_t(b), uint8_t(c), uint8_t(d),
                                            uint8_t(e)};
            for (int i = 0; i < 5; ++i) {
              filtered.Set(row, i + 1, combination[i]);
              if (row <= 15) bets.Set(row, i + 1, combination[i]);
            }
            if (row <= 15) bets.Set(row, 6, 1), bets.Set(row, 7, 2);
          }
  workflow::WorkingState state = CalculatedState(core::kSpanish, std::move(bets));
  state.selected_numbers = {1, 2, 3, 4, 5, 6, 7};
  state.filtered_system = std::move(filtered);
  state.counts.filtered_bets = 21;
  state.counts.reduced_bets = 15;
  state.counts.total_reduced = 15;
  const auto measured = MeasureReachedGuarantee(state);
  ASSERT_TRUE(measured.has_value());
  const PrintDocument document =
      BuildBetsDocument(state, files::BaseFileState{}, "", kSpain, measured);
  // 15 of the 21 draws are bets; the other six (those without 1) share four numbers with one.
  EXPECT_TRUE(HasLine(document, "Garantía medida: 71,429 % 5 si 5; 100,000 % 4 si 5"))
      << ::testing::PrintToString(document.sections[2].lines);
}

TEST(BetsDocument, BetLinesAlignTheirNumbersAndLeaveOutMissingStars) {
  const core::BetMatrix with_stars = Bets(2);
  const core::BetMatrix without_stars = Bets(1, /*stars=*/false);
  EXPECT_EQ(BetCellText(with_stars, 2, 3), "  2. 01 02 03 04 06 + 01 02");
  EXPECT_EQ(BetCellText(with_stars, 1, 1), "1. 01 02 03 04 05 + 01 02");
  EXPECT_EQ(BetCellText(without_stars, 1, 1), "1. 01 02 03 04 05");
  EXPECT_EQ(BetNumberWidth({&with_stars, 0}), 1);
  EXPECT_EQ(BetNumberWidth({&with_stars, 139838160}), 9);
  EXPECT_EQ(PageNumberText(1, 12), "1 / 12");
}

TEST(ReportDocument, ReportLinesBecomeOneSectionWithoutTheClosingEmptyLine) {
  const PrintDocument document =
      BuildReportDocument("RESUMEN", "RESUMEN\r\n\r\n  1  10\r\n\r\n", "", core::kSpanish);
  ASSERT_EQ(document.sections.size(), 1u);
  EXPECT_EQ(document.sections[0].lines, (std::vector<std::string>{"RESUMEN", "", "  1  10"}));
  EXPECT_EQ(document.bets.count, 0);
}

TEST(ReportDocument, ReportsOfTheStateAreSectionsAndNeedBetsForGuaranteesAndAnalysis) {
  struct Case {
    core::UiLanguage language;
    QLocale locale;
    int32_t bets;
    std::vector<std::string> headings;
  };
  const Case cases[] = {
      {core::kSpanish, kSpain, 0, {"RESUMEN DE FILTROS", "APUESTAS ELIMINADAS"}},
      {core::kEnglish,
       kBritain,
       3,
       {"SUMMARY OF FILTERS", "ELIMINATED TICKETS", "GUARANTEES", "ANALYSIS"}},
  };
  for (const Case& c : cases) {
    workflow::WorkingState state = CalculatedState(c.language, Bets(c.bets));
    state.selected_numbers = {1, 2, 3, 4, 5, 6, 7};
    if (c.bets == 0) state.counts.reduced_bets = 0;
    files::BaseFileState base;
    base.name = "semana.xml";
    const PrintDocument document = BuildReportsDocument(state, base, "", c.locale);
    EXPECT_EQ(Headings(document), c.headings);
    // The summary's own lines, as its report file holds them.
    EXPECT_EQ(document.sections[0].lines[0], core::Tr(c.language, "RESUMEN", "SUMMARY"));
    EXPECT_EQ(document.bets.count, 0);
  }
}

// Walks the pages of a plan: every text line and every bet placed exactly once and in order,
// no page over its lines, and the count the plan gives.
void ExpectEverythingPlacedOnce(int text_lines, int32_t bets, PageGrid grid, int pages) {
  const PagePlan plan(text_lines, bets, grid);
  ASSERT_EQ(plan.PageCount(), pages) << text_lines << " " << bets;
  int next_line = 0;
  int32_t next_bet = 1;
  for (int p = 0; p < plan.PageCount(); ++p) {
    const PageContent page = plan.Page(p);
    EXPECT_EQ(page.first_text_line, next_line);
    next_line += page.text_lines;
    if (page.bet_count > 0) {
      EXPECT_EQ(page.first_bet, next_bet) << "page " << p;
      EXPECT_GE(page.bet_top_line, page.text_lines);
      EXPECT_LE(page.bet_top_line + page.bet_rows, grid.lines_per_page) << "page " << p;
      EXPECT_LE(page.bet_count, int64_t{page.bet_rows} * grid.bet_columns);
      next_bet += page.bet_count;
    }
  }
  EXPECT_EQ(next_line, text_lines);
  EXPECT_EQ(next_bet, bets + 1);
}

TEST(PagePlan, PlacesEveryLineAndBetOnceAndCountsThePages) {
  struct Case {
    int text_lines;
    int32_t bets;
    PageGrid grid;
    int pages;
  };
  const Case cases[] = {
      {0, 0, {70, 3}, 1},       // an empty document is still one page
      {25, 0, {70, 3}, 1},      // text alone
      {25, 135, {70, 3}, 1},    // 45 free lines x 3 columns hold 135 bets
      {25, 136, {70, 3}, 2},    // one more starts a page
      {70, 1, {70, 3}, 2},      // text filling its page exactly: bets begin on the next
      {150, 1000, {70, 3}, 7},  // text over three pages, 180 bets after it, then 210 a page
      {0, 210, {70, 3}, 1},     // bets alone filling one page
      {1, 1, {1, 1}, 2},        // the smallest grid
      {30, 2118760, {70, 3}, 10090},
  };
  for (const Case& c : cases) ExpectEverythingPlacedOnce(c.text_lines, c.bets, c.grid, c.pages);
}

TEST(PagePlan, HalfFullPageKeepsItsColumnsShort) {
  const PageContent page = PagePlan(0, 7, {70, 3}).Page(0);
  EXPECT_EQ(page.bet_rows, 3);  // 3 + 3 + 1, not 7 in the first column
  EXPECT_EQ(page.bet_count, 7);
}

}  // namespace
}  // namespace kombira::print
