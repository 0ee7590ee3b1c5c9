#include "filters/filter_set.h"

#include <algorithm>
#include <string>

namespace kombira::filters {

namespace {

template <typename Flags>
bool AnyFlagIsOne(const Flags& flags) {
  return std::any_of(flags.begin(), flags.end(), [](uint8_t flag) { return flag == 1; });
}

bool BlankName(const std::string& name) { return name.find_first_not_of(' ') == std::string::npos; }

}  // namespace

bool InUse(const CountFlags& flags) { return AnyFlagIsOne(flags); }
bool InUse(const FigureFlags& flags) { return AnyFlagIsOne(flags); }

bool AnyNumber(const NumberFlags& flags) { return AnyFlagIsOne(flags); }

bool RatingSet::InUse() const {
  return std::any_of(intervalos.begin(), intervalos.end(),
                     [](const Interval16& interval) { return interval.InUse(); });
}

void ResetFilterSet(FilterSet& filters) {
  filters.altos_bajos = LowHighSettings{};
  filters.decenas = TensSettings{};
  filters.distancias = DistancesSettings{};
  filters.grupos = NumberGroupsSettings{};
  filters.pares_impares = OddEvenSettings{};
  filters.seguidos = ConsecutiveSettings{};
  filters.sumas = SumsSettings{};
  filters.terminaciones = EndingsSettings{};
  filters.grupos_relacionados = RelatedGroupsSettings{};
  filters.posiciones = PositionsSettings{};
  // The bet slots are left alone: copying 5 x 12,000 rows for nothing would only cost time.
  for (BetGroup& group : filters.grupos_apuestas.grupos) {
    group.nombre_fichero.clear();
    group.numero_apuestas = 0;
    group.aciertos_minimo = 0;
    group.aciertos_maximo = 0;
  }
  filters.grupos_apuestas.pagina = 1;
  filters.valoraciones = RatingsSettings{};
}

void DeactivateAllFilters(FilterSet& filters) { filters.activado.fill(0); }

std::string GroupsInUseText(const FilterSet& filters, int filter) {
  int in_use = 0;
  int total = 0;
  switch (filter) {
    case kNumberGroupsFilter:
      total = kNumberGroupCount;
      for (const NumberGroup& group : filters.grupos.grupos) in_use += InUse(group.aciertos);
      break;
    case kRelatedGroupsFilter:
      total = kRelatedGroupCount;
      for (const RelatedGroup& group : filters.grupos_relacionados.grupos) {
        in_use += std::any_of(group.subgrupos.begin(), group.subgrupos.end(), AnyNumber);
      }
      break;
    case kBetGroupsFilter:
      total = kBetGroupCount;
      for (const BetGroup& group : filters.grupos_apuestas.grupos) {
        in_use += !group.nombre_fichero.empty();
      }
      break;
    case kRatingsFilter:
      total = kRatingSetCount;
      for (const RatingSet& set : filters.valoraciones.grupos) in_use += set.InUse();
      break;
    default:
      return {};
  }
  return std::to_string(in_use) + "/" + std::to_string(total);
}

int CheckBetGroupsLoaded(FilterSet& filters) {
  if (!filters.IsActive(kBetGroupsFilter)) return 0;
  for (int g = 1; g <= kBetGroupCount; ++g) {
    const BetGroup& group = filters.grupos_apuestas.grupos[g - 1];
    if (group.numero_apuestas <= 0 && !BlankName(group.nombre_fichero)) {
      filters.SetActive(kBetGroupsFilter, false);
      return g;
    }
  }
  return 0;
}

}  // namespace kombira::filters
