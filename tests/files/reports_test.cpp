// The summary and eliminated-bets reports: their exact texts and how they reach the text editor.
#include "files/reports.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <string>
#include <vector>

#include "filters/filter_set.h"
#include "platform/display_locale.h"
#include "support/fake_prompter.h"
#include "support/program_directory.h"

namespace kombira::files {
namespace {

using workflow::WorkingState;

const QLocale kSpain(QLocale::Spanish, QLocale::Spain);
const QLocale kBritain(QLocale::English, QLocale::UnitedKingdom);

std::string Lines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

bool Contains(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

TEST(Numbers, CountsAndAmountsAreGroupedByThousands) {
  EXPECT_EQ(platform::FormatCount(0, kSpain), "0");
  EXPECT_EQ(platform::FormatCount(1234, kSpain), "1.234");
  EXPECT_EQ(platform::FormatCount(2118760, kSpain), "2.118.760");
  EXPECT_EQ(platform::FormatCount(139838160, kBritain), "139,838,160");
  EXPECT_EQ(FormatAmount(0, kSpain), "0,00");
  EXPECT_EQ(FormatAmount(3086417.5, kSpain), "3.086.417,50");
  EXPECT_EQ(FormatAmount(999.999, kBritain), "1,000.00");
}

TEST(Numbers, PricesCarryTheEuroSignWhereTheLocalePutsIt) {
  EXPECT_EQ(PriceText(176, 2.5, kSpain), "440,00 €");
  EXPECT_EQ(PriceText(2118760 * 66LL, 2.5, kSpain), "349.595.400,00 €");
  EXPECT_EQ(PriceText(176, 2.5, kBritain), "€440.00");
  EXPECT_EQ(PriceText(0, 2.5, kSpain), "0,00 €");
}

TEST(EliminatedReport, WithoutCalculationEveryCountIsZeroAndActiveFiltersAreListed) {
  WorkingState state;
  state.filters.SetActive(1, true);
  state.filters.SetActive(12, true);
  EXPECT_EQ(
      BuildEliminatedReport(state, kSpain),
      Lines({"TOTAL Apuestas Iniciales: 0 x 0 = 0", "TOTAL Apuestas Eliminadas: 0 x 0 = 0",
             "TOTAL Apuestas Condicionadas: 0 x 0 = 0", "TOTAL Apuestas en Reducción: 0 x 0 = 0",
             "", "Eliminadas por cada Filtro Activo:", "1.BAJOS Y ALTOS: 0 x 0 = 0",
             "12.VALORACIONES: 0 x 0 = 0"}));
}

TEST(EliminatedReport, CountsTimesStarPairsInEnglish) {
  WorkingState state;
  state.ui_language = core::kEnglish;
  state.counts.initial_bets = 2118760;
  state.counts.filtered_bets = 2000000;
  state.counts.reduced_bets = 4321;
  state.counts.star_factor = 66;
  state.eliminated_by_filter[2] = 100000;
  state.eliminated_by_filter[6] = 18760;  // counted in the total although filter 7 is off
  state.filters.SetActive(3, true);
  EXPECT_EQ(BuildEliminatedReport(state, kBritain),
            Lines({"TOTAL Tickets: 2,118,760 x 66 = 139,838,160",
                   "TOTAL Eliminated Tickets: 118,760 x 66 = 7,838,160",
                   "TOTAL Filtered Tickets: 2,000,000 x 66 = 132,000,000",
                   "TOTAL Covered Tickets: 4,321 x 66 = 285,186", "",
                   "Eliminated:", "3.DISTANCES: 100,000 x 66 = 6,600,000"}));
}

TEST(SummaryReport, CombinationGridsWithoutFilters) {
  WorkingState state;
  for (const int n : {1, 10, 50}) state.number_selected[n] = true;
  for (const int s : {1, 12}) state.star_selected[s] = true;
  EXPECT_EQ(BuildSummaryReport(state, BaseFileState{}, kSpain),
            Lines({"RESUMEN",
                   "",
                   "Programa           : KOMBIRA 5.02G",
                   "Web                : www.kombiramax.es",
                   "Nombre combinación : Sin guardar.xml",
                   "Nº de Apuestas     : 0 x 0 = 0",
                   "Importe            : 0,00 Euros",
                   "",
                   "COMBINACION",
                   "",
                   "NUMEROS:",
                   "",
                   " 1  10 -- -- -- --",
                   " -- -- -- -- -- --",
                   " -- -- -- -- -- --",
                   " -- -- -- -- -- --",
                   " -- -- -- -- -- 50",
                   " -- -- -- -- --",
                   " -- -- -- -- --",
                   " -- -- -- -- --",
                   " -- -- -- -- --",
                   "",
                   "",
                   "ESTRELLAS:",
                   "",
                   " 1  -- --",
                   " -- -- --",
                   " -- -- --",
                   " -- -- 12",
                   ""}));
}

TEST(SummaryReport, BetCountIsTheReducedOneOnceThereIsOne) {
  struct Case {
    int32_t imported, filtered, reduced;
    const char* line;
  };
  const Case cases[] = {
      {0, 1500, 0, "Tickets            : 1,500 x 3 = 4,500"},
      {0, 1500, 20, "Tickets            : 20 x 3 = 60"},
      {700, 700, 0, "Tickets            : 0 x 3 = 0"},
  };
  for (const Case& c : cases) {
    WorkingState state;
    state.ui_language = core::kEnglish;
    state.bet_price = 2.5;
    state.imported_count = c.imported;
    state.counts.filtered_bets = c.filtered;
    state.counts.reduced_bets = c.reduced;
    state.counts.star_factor = 3;
    const std::string text = BuildSummaryReport(state, BaseFileState{}, kBritain);
    EXPECT_TRUE(Contains(text, std::string(c.line) + "\r\n")) << c.line;
  }
  WorkingState state;
  state.counts.filtered_bets = 1500;
  state.counts.star_factor = 3;
  state.bet_price = 2.5;
  EXPECT_TRUE(Contains(BuildSummaryReport(state, BaseFileState{}, kSpain),
                       "Importe            : 11.250,00 Euros\r\n"));
}

TEST(SummaryReport, ImportedBaseNamesItsFile) {
  WorkingState state;
  state.base_mode = workflow::BaseMode::FromFile;
  BaseFileState base;
  base.name = "semana.xml";
  base.imported_path = "/home/ana/apuestas.txt";
  const std::string text = BuildSummaryReport(state, base, kSpain);
  EXPECT_TRUE(Contains(text, "Nombre combinación : semana.xml\r\n"));
  EXPECT_TRUE(
      Contains(text, " -- -- --\r\n\r\nBase desde Fichero : /home/ana/apuestas.txt\r\n\r\n"));
  EXPECT_FALSE(Contains(text, "FILTROS"));
}

// Every filter on with something in each block; the English texts, block by block.
TEST(SummaryReport, FilterBlocksInEnglish) {
  WorkingState state;
  state.ui_language = core::kEnglish;
  filters::FilterSet& f = state.filters;
  for (int filter = 1; filter <= 12; ++filter) f.SetActive(filter, true);
  f.active[4] = 2;  // not exactly on: heading yes, block no
  f.low_high.low = {0, 1, 1, 0, 0, 0};
  f.tens.tens_40_50 = {1, 0, 0, 0, 0, 1};
  f.tens.tens_figures = {0, 0, 1, 0, 1, 0, 1};
  f.distances.gap23_min = 2;
  f.distances.gap23_max = 9;
  f.distances.span15_max = 40;
  f.distances.sorted_gaps = 1;
  f.groups.groups[6].numbers[0] = 1;
  f.groups.groups[6].numbers[9] = 1;
  f.groups.groups[6].hits = {0, 1, 0, 0, 0, 0};
  f.consecutive.run_lengths = {1, 1, 1, 0, 0, 0};
  f.sums.intervals[1] = {50, 120};
  f.endings.ending_in[7] = {0, 0, 1, 0, 0, 0};
  f.endings.endings_sum = {3, 44};
  filters::RelatedGroup& related = f.related_groups.groups[1];
  related.subgroups[0][4] = 1;
  related.subgroups[0][19] = 1;
  related.subgroups[1][29] = 1;
  related.conditions[2] = {0, 0, 1, 1, 0, 0};
  f.positions.balls[1][49] = 1;
  f.bet_groups.groups[2].file_name = "  lunes.txt ";
  f.bet_groups.groups[2].bet_count = 12000;
  f.bet_groups.groups[2].hits_minimum = 1;
  f.bet_groups.groups[2].hits_maximum = 7;
  filters::RatingSet& rating = f.ratings.groups[9];
  rating.intervals[1] = {10, 250};
  rating.ratings[0] = 5;
  rating.ratings[9] = 100;
  rating.ratings[49] = 1000;
  const std::string text = BuildSummaryReport(state, BaseFileState{}, kBritain);

  const std::string expected_blocks = Lines({
      "FILTERS",
      "",
      "Filter LOW AND HIGH NUMBERS:",
      "Numbers 01 to 24: 1,2",
      "Numbers 25 to 50: ",
      "",
      "Filter TENS:",
      "From 01 to 09: ",
      "From 10 to 19: ",
      "From 20 to 29: ",
      "From 30 to 39: ",
      "From 40 to 50: 0,5",
      "Figures: 3-2,2-2-1,1-1-1-1-1",
      "",
      "Filter DISTANCES:",
      "Numbers 1 and 2: 0-0",
      "Numbers 2 and 3: 2-9",
      "Numbers 3 and 4: 0-0",
      "Numbers 4 and 5: 0-0",
      "Ordered Distances: Yes",
      "General(Numbers from 1 to 5): 0-40",
      "",
      "Filter GROUPS OF NUMBERS:",
      "Group 7",
      "Numbers in the group: 1,10",
      "Success in the group: 1",
      "",
      "Filter CONSECUTIVE NUMBERS:",
      "Consecutive Numbers: 1,2",
      "Figures: ",
      "",
      "Filter SUMS:",
      "Interval 1(Sum Min-Max): 0-0",
      "Interval 2(Sum Min-Max): 50-120",
      "Interval 3(Sum Min-Max): 0-0",
      "Interval 4(Sum Min-Max): 0-0",
      "Interval 5(Sum Min-Max): 0-0",
      "Interval 6(Sum Min-Max): 0-0",
      "",
      "Filter COMPLETIONS:",
      "Completions to 0: ",
      "Completions to 1: ",
      "Completions to 2: ",
      "Completions to 3: ",
      "Completions to 4: ",
      "Completions to 5: ",
      "Completions to 6: ",
      "Completions to 7: 2",
      "Completions to 8: ",
      "Completions to 9: ",
      "Figures: ",
      "Sum of Completions: 3-44",
      "",
      "Filter RELATED GROUPS:",
      "GROUP 2",
      "Numbers in Subgroup 5: 5 20 ",
      "Numbers in Subgroup 6: 30 ",
      "Success in anyone of the Subgroups: 2,3",
      "",
      "Filter POSITIONS:",
      "Selected numbers in balls:",
      "BALL 1: -",
      "BALL 2: 50",
      "BALL 3: -",
      "BALL 4: -",
      "BALL 5: -",
      "",
      "Filter GROUPS OF TICKETS:",
      "",
      "GROUP 3",
      "File            : lunes.txt",
      "Tickets         : 12000",
      "Minimun success : 1",
      "Maximun success : 7",
      "",
      "Filter PERCENTAGES",
      "Group 10",
      "Interval 1(Min-Max): 0-0",
      "Interval 2(Min-Max): 10-250",
      "Interval 3(Min-Max): 0-0",
      "Interval 4(Min-Max): 0-0",
      "Percentages:",
      " 5   100 --- --- --- ---",
      " --- --- --- --- --- ---",
      " --- --- --- --- --- ---",
      " --- --- --- --- --- ---",
      " --- --- --- --- --- 1000",
      " --- --- --- --- ---",
      " --- --- --- --- ---",
      " --- --- --- --- ---",
      " --- --- --- --- ---",
      "",
  });
  const std::size_t at = text.find("FILTERS\r\n");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(text.substr(at), expected_blocks);
}

TEST(SummaryReport, SpanishFilterTitles) {
  WorkingState state;
  state.filters.SetActive(3, true);
  state.filters.SetActive(5, true);
  state.filters.SetActive(12, true);
  state.filters.odd_even.even_counts = {1, 0, 1, 0, 0, 1};
  const std::string text = BuildSummaryReport(state, BaseFileState{}, kSpain);
  for (const char* piece :
       {"FILTROS\r\n\r\nFiltro DISTANCIAS:\r\n", "Distancia entre números 1 y 2(Mín-Máx): 0-0\r\n",
        "Distancias ordenadas: No\r\n",
        "Distancia general números del 1 al 5(Mín-Máx): 0-0\r\n\r\n",
        "Filtro PARES E IMPARES:\r\nNúmeros jugados (Pares-Impares): "
        "0-5,2-3,5-0\r\n\r\n",
        "Filtro VALORACIONES:\r\n"}) {
    EXPECT_TRUE(Contains(text, piece)) << piece;
  }
}

// Reports go to a program directory of the test's own.
class ReportFiles : public testing::ProgramDirectoryTest {
 protected:
  void SetUp() override {
    ProgramDirectoryTest::SetUp();
    QLocale::setDefault(kSpain);
  }
  QByteArray Read(const char* name) const {
    QFile file(HomeFile(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  testing::FakePrompter m_prompter;
};

TEST_F(ReportFiles, ReportIsWrittenWithOneMoreLineEndAndOpenedInTheEditor) {
  WorkingState state;
  state.filters.SetActive(2, true);
  WriteEliminatedReport(state, m_prompter);
  const std::string path = HomeFile("KOMBIRA_RESUMEN.txt").toStdString();
  EXPECT_EQ(m_prompter.edited, std::vector<std::string>{path});
  EXPECT_TRUE(m_prompter.messages.empty());
  EXPECT_EQ(Read("KOMBIRA_RESUMEN.txt").toStdString(), BuildEliminatedReport(state) + "\r\n");

  // A later report replaces the earlier file.
  state.filters.SetActive(2, false);
  WriteEliminatedReport(state, m_prompter);
  EXPECT_FALSE(Read("KOMBIRA_RESUMEN.txt").contains("2.DECENAS"));

  WriteSummaryReport(state, BaseFileState{}, m_prompter);
  EXPECT_TRUE(Read("KOMBIRA_INFORME.txt").startsWith("RESUMEN\r\n\r\nPrograma"));
}

TEST_F(ReportFiles, NoEditorNamesTheSavedReportInsteadOfAFailure) {
  m_prompter.desktop_succeeds = false;
  WorkingState state;
  state.ui_language = core::kEnglish;
  WriteSummaryReport(state, BaseFileState{}, m_prompter);
  ASSERT_EQ(m_prompter.messages.size(), 1u);
  EXPECT_EQ(m_prompter.messages[0].title, "KOMBIRA");
  EXPECT_EQ(m_prompter.messages[0].icon, platform::MessageIcon::Warning);
  EXPECT_EQ(m_prompter.messages[0].text, "The report was saved to " +
                                             HomeFile("KOMBIRA_INFORME.txt").toStdString() +
                                             "\r\nbut no text editor could open it.");
  EXPECT_TRUE(Read("KOMBIRA_INFORME.txt").startsWith("SUMMARY"));
}

TEST_F(ReportFiles, WriteFailureShowsMessage8AndOpensNothing) {
  // A folder where the report should be: the file cannot replace it.
  ASSERT_TRUE(QDir(Home()).mkdir("KOMBIRA_INFORME.txt"));
  WriteSummaryReport(WorkingState{}, BaseFileState{}, m_prompter);
  EXPECT_TRUE(m_prompter.edited.empty());
  ASSERT_EQ(m_prompter.messages.size(), 1u);
  EXPECT_EQ(
      m_prompter.messages[0].text.rfind("ERROR AL GENERAR EL FICHERO EN EL BLOC DE NOTAS (", 0),
      0u);
}

TEST_F(ReportFiles, SharedWriterKeepsReportsInTheProgramDirectory) {
  const FileResult ok = WriteReportFile("KOMBIRA_ANALISIS.txt", "a\r\nb");
  EXPECT_TRUE(ok.ok);
  EXPECT_EQ(ok.path, HomeFile("KOMBIRA_ANALISIS.txt").toStdString());
  EXPECT_EQ(Read("KOMBIRA_ANALISIS.txt"), QByteArray("a\r\nb\r\n"));
  for (const char* name : {"../fuera.txt", "sub/x.txt", "..", ""}) {
    const FileResult refused = WriteReportFile(name, "x", core::kEnglish);
    EXPECT_FALSE(refused.ok) << name;
    EXPECT_FALSE(refused.message.empty());
  }
  EXPECT_FALSE(QFile::exists(QDir(Home()).filePath("../fuera.txt")));
}

TEST_F(ReportFiles, ScriptsGetThePathOfTheReport) {
  const FileResult written = WriteReport(ReportKind::Summary, WorkingState{}, BaseFileState{});
  ASSERT_TRUE(written.ok);
  EXPECT_EQ(written.path, HomeFile("KOMBIRA_INFORME.txt").toStdString());
}

}  // namespace
}  // namespace kombira::files
