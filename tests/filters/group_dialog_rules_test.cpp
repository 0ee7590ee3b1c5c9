#include "filters/group_dialog_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace kombira::filters {
namespace {

NumberFlags Numbers(std::initializer_list<int> numbers) {
  NumberFlags flags{};
  for (int n : numbers) flags[static_cast<std::size_t>(n - 1)] = 1;
  return flags;
}

CountFlags Counts(std::initializer_list<int> counts) {
  CountFlags flags{};
  for (int c : counts) flags[static_cast<std::size_t>(c)] = 1;
  return flags;
}

TEST(GroupDialogRules, NumberGroups_FirstBadGroupIsNamedWherever) {
  NumberGroupsSettings settings;
  EXPECT_EQ(CheckNumberGroups(settings, core::kSpanish), "");
  settings.groups[0] = {Numbers({1, 2, 3}), Counts({1})};
  settings.groups[3].numbers = Numbers({7});  // group 4: numbers, no count
  settings.groups[9].hits = Counts({0});      // group 10: counts, no number
  EXPECT_EQ(CheckNumberGroups(settings, core::kSpanish),
            "ERROR en GRUPO4 : Debe rellenar al menos un acierto");
  settings.groups[3].hits = Counts({2});
  EXPECT_EQ(CheckNumberGroups(settings, core::kSpanish),
            "ERROR en GRUPO10 : No ha marcado ningún número y hay aciertos seleccionados");
  EXPECT_EQ(CheckNumberGroups(settings, core::kEnglish), "ERROR GROUP10 : select some number");
}

TEST(GroupDialogRules, RelatedGroups_ConditionsAgainstSubgroups) {
  struct Case {
    int subgroups;
    int conditions;
    const char* error;
  };
  const Case cases[] = {
      {0, 0, ""},
      {2, 2, ""},
      {3, 1, ""},
      {1, 2, "ERROR en GRUPO7 : No puede haber más condiciones que subgrupos activados"},
      {0, 1, "ERROR en GRUPO7 : No puede haber más condiciones que subgrupos activados"},
      {2, 0,
       "ERROR en GRUPO7 : Si activa un subgrupo, debe de haber al menos una condición marcada"},
  };
  for (const Case& c : cases) {
    RelatedGroupsSettings settings;
    RelatedGroup& group = settings.groups[6];
    // Filled slots from the last one down, so the count does not rely on their order.
    for (int s = 0; s < c.subgroups; ++s) group.subgroups[static_cast<std::size_t>(3 - s)][s] = 1;
    for (int k = 0; k < c.conditions; ++k) group.conditions[static_cast<std::size_t>(k)][1] = 1;
    EXPECT_EQ(CheckRelatedGroups(settings, core::kSpanish), c.error)
        << c.subgroups << " subgroups, " << c.conditions << " conditions";
  }
}

TEST(GroupDialogRules, RelatedGroups_CompactionMovesFilledSubgroupsFirst) {
  RelatedGroupsSettings settings;
  RelatedGroup& group = settings.groups[1];
  group.subgroups[1] = Numbers({5, 6});
  group.subgroups[3] = Numbers({9});
  group.conditions[2] = Counts({1});
  CompactRelatedGroups(settings);
  EXPECT_EQ(group.subgroups[0], Numbers({5, 6}));
  EXPECT_EQ(group.subgroups[1], Numbers({9}));
  EXPECT_EQ(group.subgroups[2], NumberFlags{});
  EXPECT_EQ(group.subgroups[3], NumberFlags{});
  EXPECT_EQ(group.conditions[2], Counts({1}));  // conditions stay
}

TEST(GroupDialogRules, BetGroups_BoundsAndUnloadedGroups) {
  BetGroupsSettings settings;
  EXPECT_EQ(CheckBetGroupBounds(settings, core::kSpanish), "");
  settings.groups[1].bet_count = 5;
  settings.groups[1].hits_maximum = 10;
  EXPECT_EQ(CheckBetGroupBounds(settings, core::kSpanish),
            "ERROR en GRUPO 2: El número de aciertos máximo es mayor que el número Total de "
            "Apuestas cargadas (Hay 5 cargadas)");
  settings.groups[0].hits_minimum = 3;
  EXPECT_EQ(CheckBetGroupBounds(settings, core::kEnglish),
            "ERROR in GROUP 1: The minimum number of successes must be less than the maximum");

  EXPECT_EQ(FirstUnloadedBetGroup(settings), 0);
  settings.groups[3].file_name = "mine.txt";
  EXPECT_EQ(FirstUnloadedBetGroup(settings), 4);
  // A group of a reopened base: named, bounds kept, no bets. The warning comes first.
  settings.groups[0].hits_minimum = 0;
  settings.groups[1].hits_maximum = 5;
  settings.groups[3].hits_maximum = 7;
  EXPECT_EQ(CheckBetGroupBounds(settings, core::kSpanish), "");
  EXPECT_EQ(BetGroupUnloadedOnCloseWarning(4, core::kSpanish),
            "AVISO GRUPO 4: Las Apuestas NO se han cargado, tiene que cargar manualmente el "
            "fichero.\r\nEl filtro será desactivado si no lo hace.");
}

TEST(GroupDialogRules, BetListLine_NumberValuesAndRange) {
  EXPECT_EQ(BetListLine(1, {1, 2, 3, 4, 5}, {}), "    1. 0102030405      0-5");
  EXPECT_EQ(BetListLine(12000, {50, 9, 0, 99, 7}, {2, 3}), "12000. 5009009907      2-3");
}

TEST(GroupDialogRules, HitRangeChange_MinimumAboveMaximumFirst) {
  EXPECT_EQ(CheckHitRangeChange(0, 5, 1, 1, core::kSpanish), "");
  EXPECT_EQ(CheckHitRangeChange(4, 3, 5, 2, core::kEnglish),
            "ERROR: The minimum number of successes of the Ticket must be less than the maximum");
  EXPECT_EQ(CheckHitRangeChange(3, 3, 5, 2, core::kSpanish),
            "ERROR: El número mínimo de Apuestas a modificar no puede ser mayor que el máximo");
}

TEST(GroupDialogRules, RatingSet_CheckOrderAndWhatIsStored) {
  struct Case {
    bool rated;
    std::array<const char*, 4> minimum;
    std::array<const char*, 4> maximum;
    const char* error;
    bool ratings_stored;
    bool intervals_stored;
  };
  const Case cases[] = {
      {true, {"20", "0", "0", "0"}, {"30", "0", "0", "0"}, "", true, true},
      {false, {"0", "0", "0", "0"}, {"0", "0", "0", "0"}, "", true, true},
      {true,
       {"20", " ", "0", "0"},
       {"30", "0", "0", "0"},
       "ERROR en GRUPO 3: ERROR: No se permiten valores nulos",
       false,
       false},
      {true,
       {"50", "0", "0", "0"},
       {"40", "0", "0", "0"},
       "ERROR en GRUPO 3: El valor mínimo de un intervalo no puede ser mayor que el valor máximo",
       false,
       false},
      // A reversed interval is named before a blank box of a later interval.
      {true,
       {"0", "9", "", "0"},
       {"0", "8", "0", "0"},
       "ERROR en GRUPO 3: El valor mínimo de un intervalo no puede ser mayor que el valor máximo",
       false,
       false},
      {false,
       {"0", "0", "10", "0"},
       {"0", "0", "20", "0"},
       "ERROR en GRUPO 3: Hay intervalos activos y no ha seleccionado ninguna valoración en los "
       "números",
       true,
       false},
      {true,
       {"0", "0", "0", "0"},
       {"0", "0", "0", "0"},
       "ERROR en GRUPO 3: Hay seleccionadas valoraciones de números y no ha activado ningún "
       "intervalo",
       true,
       false},
      // 0-12 is in use: a maximum alone is a bound.
      {true, {"0", "0", "0", "0"}, {"12", "0", "0", "0"}, "", true, true},
  };
  for (const Case& c : cases) {
    RatingSetShown shown;
    if (c.rated) shown.ratings[4] = 10;
    for (std::size_t j = 0; j < 4; ++j) {
      shown.minimum[j] = c.minimum[j];
      shown.maximum[j] = c.maximum[j];
    }
    RatingSet set;
    set.ratings[0] = 77;  // what the set held before
    set.intervals[3] = {1, 2};
    const std::string error = StoreRatingSet(shown, 3, set, core::kSpanish);
    EXPECT_EQ(error, c.error) << c.minimum[0] << "-" << c.maximum[0];
    EXPECT_EQ(set.ratings == shown.ratings, c.ratings_stored) << c.error;
    EXPECT_EQ(set.intervals[3] == Interval16{}, c.intervals_stored) << c.error;
  }
}

}  // namespace
}  // namespace kombira::filters
