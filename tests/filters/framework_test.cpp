#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "filter_fixture.h"
#include "filters/apply_filters.h"
#include "filters/filter_set.h"
#include "filters/filter_texts.h"

namespace kombira::filters {
namespace {

using testing::AllOf;
using testing::Counts;
using testing::Figures;
using testing::FromNumbers;
using testing::Numbers;

// A set with something changed in every filter and every page moved.
std::unique_ptr<FilterSet> Dirtied() {
  auto filters = std::make_unique<FilterSet>();
  filters->activado.fill(1);
  filters->altos_bajos.bajos = Counts({2});
  filters->decenas.figuras_decenas = Figures({3});
  filters->distancias.distancia15_maxima = 30;
  filters->distancias.distancias_ordenadas = 1;
  filters->grupos.grupos[149] = {Numbers({1}), Counts({1})};
  filters->grupos.pagina = 50;
  filters->pares_impares.pares_activos = Counts({0});
  filters->seguidos.numeros_seguidos = Counts({1});
  filters->sumas.intervalos[5] = {100, 200};
  filters->terminaciones.suma_terminaciones = {3, 9};
  filters->terminaciones.terminados_en[9] = Counts({5});
  filters->grupos_relacionados.grupos[59].subgrupos[3] = Numbers({50});
  filters->grupos_relacionados.pagina = 60;
  filters->posiciones.bolas[4] = Numbers({50});
  BetGroup& bets = filters->grupos_apuestas.grupos[4];
  bets.nombre_fichero = "semana.txt";
  bets.numero_apuestas = 2;
  bets.aciertos_minimo = 1;
  bets.aciertos_maximo = 2;
  bets.apuestas[1] = {1, 2, 3, 4, 5};
  bets.aciertos[1] = {2, 3};
  filters->grupos_apuestas.pagina = 5;
  filters->valoraciones.grupos[9].valoraciones[0] = 100;
  filters->valoraciones.grupos[9].intervalos[3] = {1, 2};
  filters->valoraciones.pagina = 10;
  return filters;
}

TEST(FilterSet, ResetRestoresDefaultsButKeepsActivationAndLoadedBetSlots) {
  auto filters = Dirtied();
  ResetFilterSet(*filters);

  auto expected = std::make_unique<FilterSet>();
  expected->activado.fill(1);
  expected->grupos_apuestas.grupos[4].apuestas[1] = {1, 2, 3, 4, 5};
  expected->grupos_apuestas.grupos[4].aciertos[1] = {2, 3};
  EXPECT_TRUE(*filters == *expected);

  EXPECT_EQ(filters->terminaciones.suma_terminaciones.minimo, 0);
  EXPECT_EQ(filters->terminaciones.suma_terminaciones.maximo, 45);
  EXPECT_EQ(filters->grupos.pagina, 1);
  EXPECT_EQ(filters->grupos_apuestas.grupos[0].aciertos[11999].maximo, 5);
  EXPECT_EQ(filters->grupos_apuestas.grupos[4].numero_apuestas, 0);
}

TEST(FilterSet, DeactivatingAllKeepsSettingsSoOneFilterComesBackAsItWas) {
  auto filters = Dirtied();
  const auto before = std::make_unique<FilterSet>(*filters);
  DeactivateAllFilters(*filters);
  for (int i = 1; i <= kFilterCount; ++i) EXPECT_FALSE(filters->IsActive(i));
  filters->SetActive(kSumsFilter, true);
  auto only_sums = std::make_unique<FilterSet>(*before);
  DeactivateAllFilters(*only_sums);
  only_sums->SetActive(kSumsFilter, true);
  EXPECT_TRUE(*filters == *only_sums);
  EXPECT_EQ(filters->sumas, before->sumas);
}

TEST(FilterSet, FigureOfPartSizes) {
  EXPECT_EQ(FigureOf({5}), 1);
  EXPECT_EQ(FigureOf({4, 1}), 2);
  EXPECT_EQ(FigureOf({1, 4}), 2);
  EXPECT_EQ(FigureOf({2, 3}), 3);
  EXPECT_EQ(FigureOf({1, 3, 1}), 4);
  EXPECT_EQ(FigureOf({2, 1, 2}), 5);
  EXPECT_EQ(FigureOf({1, 1, 2, 1}), 6);
  EXPECT_EQ(FigureOf({1, 1, 1, 1, 1}), 7);
}

TEST(FilterSet, GroupsInUseTextCountsByEachFiltersRule) {
  auto filters = std::make_unique<FilterSet>();
  EXPECT_EQ(GroupsInUseText(*filters, kNumberGroupsFilter), "0/150");
  // Filter 4 counts groups with accepted counts, numbers or not.
  filters->grupos.grupos[0].aciertos = Counts({1});
  filters->grupos.grupos[1].numeros = Numbers({1});
  filters->grupos.grupos[149].aciertos = Counts({0});
  EXPECT_EQ(GroupsInUseText(*filters, kNumberGroupsFilter), "2/150");
  // Filter 9 counts groups with a number in some subgroup.
  filters->grupos_relacionados.grupos[3].subgrupos[2] = Numbers({7});
  filters->grupos_relacionados.grupos[4].condiciones[0] = Counts({1});
  EXPECT_EQ(GroupsInUseText(*filters, kRelatedGroupsFilter), "1/60");
  filters->grupos_apuestas.grupos[2].nombre_fichero = "a.txt";
  EXPECT_EQ(GroupsInUseText(*filters, kBetGroupsFilter), "1/5");
  // Filter 12 counts sets with an interval in use; ratings alone do not count.
  filters->valoraciones.grupos[0].valoraciones[4] = 50;
  filters->valoraciones.grupos[1].intervalos[3] = {0, 9};
  EXPECT_EQ(GroupsInUseText(*filters, kRatingsFilter), "1/10");
  EXPECT_EQ(GroupsInUseText(*filters, kSumsFilter), "");
}

TEST(FilterSet, BetGroupsCheckNamesTheFirstNamedGroupWithoutBets) {
  auto filters = std::make_unique<FilterSet>();
  filters->SetActive(kBetGroupsFilter, true);
  filters->grupos_apuestas.grupos[0].nombre_fichero = "   ";  // blank: not named
  filters->grupos_apuestas.grupos[1].nombre_fichero = "semana.txt";
  filters->grupos_apuestas.grupos[2].nombre_fichero = "mes.txt";
  EXPECT_EQ(CheckBetGroupsLoaded(*filters), 2);
  EXPECT_FALSE(filters->IsActive(kBetGroupsFilter));
  // Once off, nothing more is said.
  EXPECT_EQ(CheckBetGroupsLoaded(*filters), 0);

  filters->SetActive(kBetGroupsFilter, true);
  filters->grupos_apuestas.grupos[1].numero_apuestas = 3;
  filters->grupos_apuestas.grupos[2].numero_apuestas = 1;
  EXPECT_EQ(CheckBetGroupsLoaded(*filters), 0);
  EXPECT_TRUE(filters->IsActive(kBetGroupsFilter));
}

TEST(FilterTexts, BetGroupsWarningInBothLanguages) {
  EXPECT_EQ(BetGroupsNotLoadedWarning(2, core::kSpanish),
            "AVISO: El grupo 2 del filtro (GRUPOS de APUESTAS) no tiene cargadas las Apuestas, "
            "tiene que cargarlas manualmente entrando en la pantalla del filtro.\r\n"
            "El filtro no será tenido en cuenta al condicionar.");
  EXPECT_EQ(BetGroupsNotLoadedWarning(2, core::kEnglish),
            "WARNING: Group 2 filter (GROUPS OF TICKETS) haven't tickets, the file must be loaded "
            "in the form of the filter.\r\nThe filter will be deactivated.");
}

TEST(FilterTexts, NamesAndProgressTitles) {
  EXPECT_STREQ(FilterProgressText(4, core::kSpanish), "Filtrando ... Grupos de Números");
  EXPECT_STREQ(FilterProgressText(1, core::kEnglish), "Filtering ... Low & High numbers");
  EXPECT_STREQ(FilterProgressText(12, core::kEnglish), "Filtering ... Percentages");
  EXPECT_STREQ(FilterName(4, core::kSpanish), "4.Grupos de números");
  EXPECT_STREQ(FilterName(9, core::kSpanish), "9.Gru. Relacionados");
  EXPECT_STREQ(FilterName(11, core::kEnglish), "11.Groups of tickets");
  EXPECT_STREQ(FilterXmlName(1), "ALTOSBAJOS");
  EXPECT_STREQ(FilterXmlName(11), "GRUPOSDEAPUESTAS");
  EXPECT_STREQ(FilterXmlName(13), "");
}

std::vector<uint8_t> FirstNumbers(int n) {
  std::vector<uint8_t> numbers(n);
  for (int i = 0; i < n; ++i) numbers[i] = static_cast<uint8_t>(i + 1);
  return numbers;
}

TEST(ApplyFilters, NothingActiveRemovesNothing) {
  auto c = AllOf(FirstNumbers(10));
  auto filters = Dirtied();
  DeactivateAllFilters(*filters);
  std::array<int32_t, kFilterCount> eliminated;
  eliminated.fill(-1);
  std::vector<int> started;
  FilterRun run = c.Run();
  EXPECT_EQ(ApplyFilters(*filters, run, eliminated, [&](int f) { started.push_back(f); }), 0);
  EXPECT_EQ(eliminated, (std::array<int32_t, kFilterCount>{}));
  EXPECT_TRUE(started.empty());
}

TEST(ApplyFilters, NeutralActiveFiltersRunAndRemoveNothing) {
  auto c = AllOf(FirstNumbers(10));
  auto filters = std::make_unique<FilterSet>();
  filters->activado.fill(1);
  std::array<int32_t, kFilterCount> eliminated;
  std::vector<int> started;
  FilterRun run = c.Run();
  EXPECT_EQ(ApplyFilters(*filters, run, eliminated, [&](int f) { started.push_back(f); }), 0);
  EXPECT_EQ(started, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(ApplyFilters, EarlierFilterTakesTheCountAndCountsAddUp) {
  // Row 1 fails tens and odd/even, row 2 only odd/even, row 3 only sums, row 4 passes.
  auto c =
      FromNumbers({{1, 2, 3, 4, 6}, {1, 11, 21, 31, 43}, {2, 13, 24, 35, 47}, {1, 12, 23, 34, 45}});
  auto filters = std::make_unique<FilterSet>();
  filters->decenas.figuras_decenas = Figures({7});
  filters->pares_impares.pares_activos = Counts({2});
  filters->sumas.intervalos[0] = {100, 120};
  filters->seguidos.numeros_seguidos = Counts({5});  // would remove all, but it is off
  for (int f : {kTensFilter, kOddEvenFilter, kSumsFilter}) filters->SetActive(f, true);

  std::array<int32_t, kFilterCount> eliminated;
  std::vector<int> started;
  FilterRun run = c.Run();
  const int32_t total =
      ApplyFilters(*filters, run, eliminated, [&](int f) { started.push_back(f); });

  std::array<int32_t, kFilterCount> expected{};
  expected[kTensFilter - 1] = 1;
  expected[kOddEvenFilter - 1] = 1;
  expected[kSumsFilter - 1] = 1;
  EXPECT_EQ(eliminated, expected);
  EXPECT_EQ(total, 3);
  EXPECT_EQ(started, (std::vector<int>{kTensFilter, kOddEvenFilter, kSumsFilter}));
  EXPECT_EQ(c.marks, (std::vector<uint8_t>{1, 1, 1, 0}));
}

TEST(ApplyFilters, FiltersThatRemoveEverythingLeaveNoRow) {
  auto c = AllOf(FirstNumbers(9));
  auto filters = std::make_unique<FilterSet>();
  filters->altos_bajos.altos = Counts({1});  // 1..9 are all low
  filters->SetActive(kLowHighFilter, true);
  filters->SetActive(kSumsFilter, true);
  filters->sumas.intervalos[0] = {15, 240};
  std::array<int32_t, kFilterCount> eliminated;
  FilterRun run = c.Run();
  EXPECT_EQ(ApplyFilters(*filters, run, eliminated, {}), 126);
  EXPECT_EQ(eliminated[0], 126);
  EXPECT_EQ(eliminated[kSumsFilter - 1], 0);
}

TEST(ApplyFilters, PassesYieldEveryThreeThousandRows) {
  auto c = AllOf(FirstNumbers(18));  // 8568 rows
  auto filters = std::make_unique<FilterSet>();
  filters->SetActive(kLowHighFilter, true);
  filters->altos_bajos.bajos = Counts({5});
  filters->SetActive(kEndingsFilter, true);  // always scans, even with its defaults
  filters->SetActive(kSumsFilter, true);     // neutral: no scan
  std::array<int32_t, kFilterCount> eliminated;
  FilterRun run = c.Run();
  ApplyFilters(*filters, run, eliminated);
  EXPECT_EQ(c.yields, 4);
}

}  // namespace
}  // namespace kombira::filters
