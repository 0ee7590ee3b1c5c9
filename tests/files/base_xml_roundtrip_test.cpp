// A base saved and opened again must give the same document and the same calculation.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/base_xml.h"
#include "filters/filter_set.h"
#include "support/recording_calculation_ui.h"
#include "workflow/calculation.h"
#include "workflow/counts.h"

namespace kombira::files {
namespace {

using workflow::WorkingState;

const QDateTime kWrittenAt(QDate(2016, 9, 24), QTime(13, 45, 10));

void Mark(filters::NumberFlags& flags, std::initializer_list<int> numbers) {
  for (const int n : numbers) flags[n - 1] = 1;
}
void Mark(filters::CountFlags& flags, std::initializer_list<int> counts) {
  for (const int c : counts) flags[c] = 1;
}

// Twelve numbers across the grid, four stars, every filter set away from its defaults and on
// (filter 11 only named: its bets are never stored), a covering reduction with an exact count.
WorkingState RichState() {
  WorkingState state;
  for (const int n : {3, 4, 12, 18, 19, 25, 29, 33, 38, 41, 45, 50})
    state.number_selected[n] = true;
  for (const int s : {2, 5, 9, 12}) state.star_selected[s] = true;
  state.winning_draw = {3, 4, 12, 18, 19, 2, 9};

  filters::FilterSet& f = state.filters;
  Mark(f.altos_bajos.bajos, {1, 2, 3, 4});
  Mark(f.altos_bajos.altos, {1, 2, 3, 4});
  Mark(f.decenas.decena0109, {0, 1, 2});
  Mark(f.decenas.decena1019, {0, 1, 2});
  Mark(f.decenas.decena2029, {0, 1, 2});
  Mark(f.decenas.decena3039, {0, 1, 2});
  Mark(f.decenas.decena4050, {0, 1, 2, 3});
  f.decenas.figuras_decenas = {0, 0, 1, 1, 1, 1, 1};
  f.distancias.distancia12_minima = 1;
  f.distancias.distancia12_maxima = 20;
  f.distancias.distancia15_minima = 20;
  f.distancias.distancia15_maxima = 45;
  f.distancias.distancias_ordenadas = 1;
  Mark(f.grupos.grupos[0].numeros, {3, 4, 12, 18});
  Mark(f.grupos.grupos[0].aciertos, {0, 1, 2});
  Mark(f.grupos.grupos[149].numeros, {45, 50});
  Mark(f.grupos.grupos[149].aciertos, {0, 1});
  Mark(f.pares_impares.pares_activos, {1, 2, 3, 4});
  Mark(f.seguidos.numeros_seguidos, {0, 1});
  f.seguidos.figuras_seguidos = {0, 1, 1, 1, 1, 1, 1};
  f.sumas.intervalos[0] = {60, 140};
  f.sumas.intervalos[5] = {160, 200};
  for (filters::CountFlags& flags : f.terminaciones.terminados_en) Mark(flags, {0, 1, 2});
  f.terminaciones.terminados_en[3] = {1, 1, 0, 0, 0, 0};
  f.terminaciones.suma_terminaciones = {5, 40};
  f.terminaciones.figuras_terminaciones = {0, 1, 1, 1, 1, 1, 1};
  filters::RelatedGroup& related = f.grupos_relacionados.grupos[59];
  Mark(related.subgrupos[0], {29, 33, 38});
  Mark(related.subgrupos[1], {41, 45, 50});
  Mark(related.condiciones[0], {0, 1});
  Mark(related.condiciones[1], {0, 1, 2});
  Mark(f.posiciones.bolas[0], {3, 4, 12});
  for (int p = 1; p < 5; ++p)
    for (int n = 1; n <= 50; ++n) f.posiciones.bolas[p][n - 1] = 1;
  f.grupos_apuestas.grupos[1].nombre_fichero = "grupo & <dos>.txt";
  f.grupos_apuestas.grupos[1].aciertos_minimo = 0;
  f.grupos_apuestas.grupos[1].aciertos_maximo = 3;
  filters::RatingSet& rating = f.valoraciones.grupos[3];
  for (int n = 1; n <= 50; ++n) rating.valoraciones[n - 1] = static_cast<int16_t>(n % 7 + 1);
  rating.intervalos[0] = {8, 24};
  rating.intervalos[3] = {30, 35};
  for (int filter = 1; filter <= filters::kFilterCount; ++filter)
    f.SetActive(filter, filter != filters::kBetGroupsFilter);

  reduction::ReductionOptions& r = state.reduction;
  r.reduction_type = reduction::kTypeFourOfFive;
  r.reduction_method = reduction::kMethodOptimus;
  r.target_mode = reduction::TargetMode::BetCount;
  r.target_percent_text = "95";
  r.requested_bets_text = "12";
  r.exact_count = true;
  r.cycles_on = true;
  r.random_on = true;
  r.star_mode = reduction::kStarsOneLess;
  workflow::RefreshInitialCounts(state);
  return state;
}

std::vector<std::vector<int>> Rows(const core::BetMatrix& m, int32_t count) {
  std::vector<std::vector<int>> rows;
  for (int32_t b = 1; b <= count; ++b) rows.emplace_back(m.Row(b), m.Row(b) + m.CellCount());
  return rows;
}

class BaseRoundTrip : public ::testing::TestWithParam<QLocale::Language> {
 protected:
  void SetUp() override {
    QLocale::setDefault(QLocale(
        GetParam(), GetParam() == QLocale::Spanish ? QLocale::Spain : QLocale::UnitedKingdom));
  }
};

TEST_P(BaseRoundTrip, RichBaseReopensToTheSameDocumentAndSettings) {
  const WorkingState original = RichState();
  const BaseFileState base;
  const std::string text = BuildBaseXml(original, base, kWrittenAt);

  WorkingState reopened;
  BaseFileState reopened_base;
  ASSERT_TRUE(ReadBaseXml(QByteArray::fromStdString(text), reopened, reopened_base));
  EXPECT_EQ(reopened_base.load_errors, "");
  EXPECT_EQ(BuildBaseXml(reopened, reopened_base, kWrittenAt), text);
  EXPECT_EQ(reopened.filters, original.filters);
  EXPECT_EQ(reopened.number_selected, original.number_selected);
  EXPECT_EQ(reopened.star_selected, original.star_selected);
  EXPECT_EQ(reopened.winning_draw, original.winning_draw);
  const reduction::ReductionOptions& a = original.reduction;
  const reduction::ReductionOptions& b = reopened.reduction;
  EXPECT_EQ(std::tie(a.reduction_type, a.reduction_method, a.target_mode, a.target_percent_text,
                     a.requested_bets_text, a.exact_count, a.cycles_on, a.random_on, a.star_mode),
            std::tie(b.reduction_type, b.reduction_method, b.target_mode, b.target_percent_text,
                     b.requested_bets_text, b.exact_count, b.cycles_on, b.random_on, b.star_mode));
}

TEST_P(BaseRoundTrip, SavedAndOpenedBaseGivesTheSameCalculation) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath("rica.xml").toStdString();

  WorkingState original = RichState();
  BaseFileState base;
  ASSERT_TRUE(SaveBaseFile(path, original, base).ok);
  WorkingState reopened;
  BaseFileState reopened_base;
  EXPECT_TRUE(LoadBaseFile(path, reopened, reopened_base).empty());

  testing::RecordingCalculationUi ui_original(2);
  testing::RecordingCalculationUi ui_reopened(2);
  ASSERT_EQ(workflow::RunCalculation(original, ui_original),
            workflow::CalculationOutcome::Completed);
  ASSERT_EQ(workflow::RunCalculation(reopened, ui_reopened),
            workflow::CalculationOutcome::Completed);
  EXPECT_EQ(ui_reopened.messages, ui_original.messages);

  const workflow::CountsPanel& x = original.counts;
  const workflow::CountsPanel& y = reopened.counts;
  // The filters must have had something to do, or the comparison proves little.
  EXPECT_LT(x.filtered_bets, x.initial_bets);
  EXPECT_EQ(std::tie(x.initial_bets, x.filtered_bets, x.reduced_bets, x.star_factor,
                     x.total_initial, x.total_filtered, x.total_reduced),
            std::tie(y.initial_bets, y.filtered_bets, y.reduced_bets, y.star_factor,
                     y.total_initial, y.total_filtered, y.total_reduced));
  EXPECT_EQ(reopened.eliminated_by_filter, original.eliminated_by_filter);
  for (int f = 1; f <= filters::kFilterCount; ++f) {
    if (f != filters::kBetGroupsFilter) {
      EXPECT_GT(original.eliminated_by_filter[f - 1], 0) << f;
    }
  }
  EXPECT_EQ(Rows(reopened.reduced_system, y.reduced_bets),
            Rows(original.reduced_system, x.reduced_bets));
}

INSTANTIATE_TEST_SUITE_P(Locales, BaseRoundTrip,
                         ::testing::Values(QLocale::Spanish, QLocale::English));

TEST(BaseDocument, DefaultBaseMatchesTheReferenceFile) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  QFile reference(QStringLiteral(KOMBIRA_TEST_DATA_DIR "/xml/default_base.xml"));
  ASSERT_TRUE(reference.open(QIODevice::ReadOnly));
  EXPECT_EQ(BuildBaseXml(WorkingState{}, BaseFileState{}, kWrittenAt),
            reference.readAll().toStdString());
}

TEST(BaseDocument, WritingRules) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  WorkingState state;
  BaseFileState base;
  base.imported_path = "C:\\A&B\\\"x\"<1>.txt";
  // Filter 4: a group with numbers but no hit counts is not written.
  Mark(state.filters.grupos.grupos[4].numeros, {1, 2});
  state.filters.grupos.grupos[7].aciertos[3] = 1;
  // Filter 9: only slot 2 holds numbers.
  state.filters.grupos_relacionados.grupos[2].subgrupos[1][9] = 1;
  state.filters.grupos_relacionados.grupos[2].condiciones[3][1] = 1;
  // Filter 11: a loaded group still stores no bets.
  state.filters.grupos_apuestas.grupos[0].nombre_fichero = "g.txt";
  state.filters.grupos_apuestas.grupos[0].numero_apuestas = 40;
  // Filter 12: written for its interval alone.
  state.filters.valoraciones.grupos[6].intervalos[2] = {0, 9};
  const std::string text = BuildBaseXml(state, base, kWrittenAt);

  const char* expected[] = {
      "<DatosGeneracionFicheroXML fecha=\"24/09/2016\" hora=\"13:45:10\"/>\r\n",
      "<BaseASCII valor=\"C:\\A&amp;B\\&quot;x&quot;&lt;1&gt;.txt\"/>\r\n",
      "<Filtro nombre=\"GRUPOS\" activado=\"0\">\r\n<grupo numero=\"8\">\r\n"
      "<numeros valores=\"\"/>\r\n<aciertos valores=\"3\"/>\r\n</grupo>\r\n</Filtro>\r\n",
      "<grupo numero=\"3\">\r\n<subgrupos>\r\n<subgrupo numero=\"10\" numeros=\"10\"/>\r\n"
      "</subgrupos>\r\n<condiciones>\r\n<aciertos bloque=\"4\" valores=\"1\"/>\r\n"
      "</condiciones>\r\n</grupo>\r\n",
      "<numeroApuestasTotalesGRUPOSdeAPUESTAS valor=\"0\"/>\r\n",
      "<grupo numero=\"7\">\r\n<intervalos>\r\n<intervalo numero=\"1\" valores=\"0-0\"/>\r\n",
  };
  for (const char* piece : expected) EXPECT_NE(text.find(piece), std::string::npos) << piece;

  WorkingState reopened;
  BaseFileState reopened_base;
  ReadBaseXml(QByteArray::fromStdString(text), reopened, reopened_base);
  EXPECT_EQ(reopened_base.from_ascii_path, base.imported_path);
  // The filter-9 subgroup comes back into the first slot; its condition stays with its block.
  EXPECT_EQ(reopened.filters.grupos_relacionados.grupos[2].subgrupos[0][9], 1);
  EXPECT_EQ(reopened.filters.grupos_relacionados.grupos[2].condiciones[3][1], 1);
  EXPECT_EQ(reopened.filters.grupos_apuestas.grupos[0].numero_apuestas, 0);
}

}  // namespace
}  // namespace kombira::files
