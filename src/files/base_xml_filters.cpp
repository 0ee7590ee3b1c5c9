// Reading the Filtros section of a base document: one small reader per filter, each taking the
// children of its FILTRO element one at a time.
#include <QDomElement>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "core/message_catalog.h"
#include "files/base_xml.h"
#include "files/base_xml_values.h"
#include "filters/filter_texts.h"

namespace kombira::files {

namespace {

using namespace filters;
using core::Tr;
using core::UiLanguage;
using detail::Attribute;
using detail::ForEachChild;
using detail::NameIs;
using detail::Quoted;
using detail::ReadAttributeValue;
using detail::ReadCountList;
using detail::ReadFigures;
using detail::ReadNumberList;
using detail::ReadPositional;
using detail::ReadRange;
using detail::ReadSingle;
using detail::Section;

constexpr int64_t kInt16Max = std::numeric_limits<int16_t>::max();
constexpr int64_t kInt16Min = std::numeric_limits<int16_t>::min();

// "file.txt" from "C:\groups\file.txt": the group's file name is only ever a name.
std::string WithoutFolders(const QString& name) {
  const qsizetype cut =
      std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
  return name.mid(cut + 1).toStdString();
}

void ReadLowHigh(const QDomElement& e, FilterSet& set, Section& section) {
  if (NameIs(e, "BAJOS")) ReadCountList(e, set.low_high.low, section);
  if (NameIs(e, "ALTOS")) ReadCountList(e, set.low_high.high, section);
}

void ReadTens(const QDomElement& e, FilterSet& set, Section& section) {
  TensSettings& t = set.tens;
  if (NameIs(e, "DECENA0109")) ReadCountList(e, t.tens_01_09, section);
  if (NameIs(e, "DECENA1019")) ReadCountList(e, t.tens_10_19, section);
  if (NameIs(e, "DECENA2029")) ReadCountList(e, t.tens_20_29, section);
  if (NameIs(e, "DECENA3039")) ReadCountList(e, t.tens_30_39, section);
  if (NameIs(e, "DECENA4050")) ReadCountList(e, t.tens_40_50, section);
  if (NameIs(e, "FIGURASDECENAS")) ReadFigures(e, t.tens_figures, section);
}

void ReadDistances(const QDomElement& e, FilterSet& set, Section& section) {
  DistancesSettings& d = set.distances;
  const std::pair<const char*, int16_t*> targets[] = {
      {"DISTANCIA12MINIMA", &d.gap12_min},  {"DISTANCIA12MAXIMA", &d.gap12_max},
      {"DISTANCIA23MINIMA", &d.gap23_min},  {"DISTANCIA23MAXIMA", &d.gap23_max},
      {"DISTANCIA34MINIMA", &d.gap34_min},  {"DISTANCIA34MAXIMA", &d.gap34_max},
      {"DISTANCIA45MINIMA", &d.gap45_min},  {"DISTANCIA45MAXIMA", &d.gap45_max},
      {"DISTANCIA15MINIMA", &d.span15_min}, {"DISTANCIA15MAXIMA", &d.span15_max}};
  // The dialog's boxes take two digits: a spread maximum of 55 or more means no limit.
  for (const auto& [name, target] : targets)
    if (NameIs(e, name)) ReadSingle(e, *target, 0, 99, section);
  if (NameIs(e, "DISTANCIASORDENADAS")) ReadSingle(e, d.sorted_gaps, 0, 1, section);
}

void ReadNumberGroups(const QDomElement& e, FilterSet& set, Section& section) {
  if (!NameIs(e, "GRUPO")) return;
  const std::optional<int> g = ReadAttributeValue(e, "numero", 1, kNumberGroupCount, section);
  if (!g) return;
  NumberGroup& group = set.groups.groups[*g - 1];
  ForEachChild(e, [&](const QDomElement& c) {
    if (NameIs(c, "NUMEROS")) ReadNumberList(c, "valores", group.numbers, section);
    if (NameIs(c, "ACIERTOS")) ReadCountList(c, group.hits, section);
  });
}

void ReadOddEven(const QDomElement& e, FilterSet& set, Section& section) {
  if (NameIs(e, "PARESACTIVOS")) ReadCountList(e, set.odd_even.even_counts, section);
}

void ReadConsecutive(const QDomElement& e, FilterSet& set, Section& section) {
  if (NameIs(e, "NUMEROSSEGUIDOS")) ReadCountList(e, set.consecutive.run_lengths, section);
  if (NameIs(e, "FIGURASSEGUIDOS")) ReadFigures(e, set.consecutive.consecutive_figures, section);
}

void ReadSums(const QDomElement& e, FilterSet& set, Section& section) {
  if (!NameIs(e, "INTERVALOS")) return;
  ForEachChild(e, [&](const QDomElement& c) {
    const std::optional<int> i = ReadAttributeValue(c, "numero", 1, kSumIntervalCount, section);
    if (!i) return;
    Interval16& interval = set.sums.intervals[*i - 1];
    ReadRange(c, "suma", interval.minimum, interval.maximum, 0, kInt16Max, section);
  });
}

void ReadEndings(const QDomElement& e, FilterSet& set, Section& section) {
  EndingsSettings& t = set.endings;
  if (NameIs(e, "TERMINADOSEN")) {
    if (const std::optional<int> d = ReadAttributeValue(e, "id", 0, 9, section))
      ReadCountList(e, t.ending_in[*d], section);
  }
  if (NameIs(e, "SUMATERMINACIONES")) {
    ReadRange(e, "suma", t.endings_sum.minimum, t.endings_sum.maximum, 0, 255, section);
  }
  if (NameIs(e, "FIGURASTERMINACIONES")) ReadFigures(e, t.endings_figures, section);
}

void ReadRelatedGroups(const QDomElement& e, FilterSet& set, Section& section) {
  if (!NameIs(e, "GRUPO")) return;
  const UiLanguage lang = section.Language();
  const std::optional<int> g = ReadAttributeValue(e, "numero", 1, kRelatedGroupCount, section);
  if (!g) return;
  RelatedGroup& group = set.related_groups.groups[*g - 1];
  ForEachChild(e, [&](const QDomElement& c) {
    if (NameIs(c, "SUBGRUPOS")) {
      // Slots fill in document order after the ones already holding numbers; empty subgroups
      // take no slot, so the subgroups in use stay first.
      int next = 0;
      while (next < kSubgroupsPerGroup && AnyNumber(group.subgroups[next])) ++next;
      ForEachChild(c, [&](const QDomElement& sub) {
        NumberFlags numbers{};
        ReadNumberList(sub, "numeros", numbers, section);
        if (!AnyNumber(numbers)) return;
        if (next >= kSubgroupsPerGroup) {
          section.Fail(Tr(lang, "el grupo ", "group ") + std::to_string(*g) +
                       Tr(lang, " tiene más de 4 subgrupos", " has more than 4 subgroups"));
          return;
        }
        group.subgroups[next++] = numbers;
      });
    }
    if (NameIs(c, "CONDICIONES")) {
      ForEachChild(c, [&](const QDomElement& hits) {
        if (!NameIs(hits, "ACIERTOS")) return;
        if (const std::optional<int> slot =
                ReadAttributeValue(hits, "bloque", 1, kSubgroupsPerGroup, section))
          ReadCountList(hits, group.conditions[*slot - 1], section);
      });
    }
  });
}

void ReadPositions(const QDomElement& e, FilterSet& set, Section& section) {
  if (!NameIs(e, "BOLA")) return;
  if (const std::optional<int> p = ReadAttributeValue(e, "id", 1, 5, section))
    ReadNumberList(e, "valores", set.positions.balls[*p - 1], section);
}

void ReadBetGroups(const QDomElement& e, FilterSet& set, Section& section) {
  if (!NameIs(e, "GRUPO")) return;
  const std::optional<int> g = ReadAttributeValue(e, "numero", 1, kBetGroupCount, section);
  if (!g) return;
  BetGroup& group = set.bet_groups.groups[*g - 1];
  ForEachChild(e, [&](const QDomElement& c) {
    if (NameIs(c, "NOMBREFICHEROGRUPOSDEAPUESTAS")) {
      if (const std::optional<QString> name = Attribute(c, "valor", section))
        group.file_name = WithoutFolders(*name);
    }
    // A base holds no bets, so its groups hold none either until their files are loaded again;
    // any other total would make the filter count bets that are not there.
    if (NameIs(c, "NUMEROAPUESTASTOTALESGRUPOSDEAPUESTAS")) {
      int32_t total = 0;
      ReadSingle(c, total, 0, 0, section);
    }
    if (NameIs(c, "ACIERTOSMINIMOGRUPOSDEAPUESTAS"))
      ReadSingle(c, group.hits_minimum, 0, kMaxBetsPerGroup, section);
    if (NameIs(c, "ACIERTOSMAXIMOGRUPOSDEAPUESTAS"))
      ReadSingle(c, group.hits_maximum, 0, kMaxBetsPerGroup, section);
  });
}

void ReadRatings(const QDomElement& e, FilterSet& set, Section& section) {
  if (!NameIs(e, "GRUPO")) return;
  const std::optional<int> g = ReadAttributeValue(e, "numero", 1, kRatingSetCount, section);
  if (!g) return;
  RatingSet& rating = set.ratings.groups[*g - 1];
  ForEachChild(e, [&](const QDomElement& c) {
    if (NameIs(c, "INTERVALOS")) {
      ForEachChild(c, [&](const QDomElement& in) {
        const std::optional<int> i =
            ReadAttributeValue(in, "numero", 1, kRatingIntervalCount, section);
        if (!i) return;
        Interval16& interval = rating.intervals[*i - 1];
        ReadRange(in, "valores", interval.minimum, interval.maximum, 0, kInt16Max, section);
      });
    }
    if (NameIs(c, "VALORACIONES")) ReadPositional(c, rating.ratings, kInt16Min, kInt16Max, section);
  });
}

// Per filter, in filter order: the label of its load error line and the reader of its children.
struct FilterReader {
  const char* label_es;
  const char* label_en;
  void (*read_child)(const QDomElement& child, FilterSet& set, Section& section);
};
constexpr std::array<FilterReader, kFilterCount> kFilterReaders = {{
    {"ALTOS Y BAJOS", "LOW AND HIGH NUMBERS", ReadLowHigh},
    {"DECENAS", "TENS", ReadTens},
    {"DISTANCIAS", "DISTANCES", ReadDistances},
    {"GRUPOS DE NUMEROS", "GROUPS OF NUMBERS", ReadNumberGroups},
    {"PARES E IMPARES", "ODD AND EVEN NUMBERS", ReadOddEven},
    {"SEGUIDOS", "CONSECUTIVE NUMBERS", ReadConsecutive},
    {"SUMAS", "SUMS", ReadSums},
    {"TERMINACIONES", "COMPLETIONS", ReadEndings},
    {"GRUPOSRELACIONADOS", "RELATEDGROUPS", ReadRelatedGroups},
    {"POSICIONES", "POSITIONS", ReadPositions},
    {"GRUPOSDEAPUESTAS", "GROUPSOFTICKETS", ReadBetGroups},
    {"VALORACIONES", "PERCENTAGES", ReadRatings},
}};

}  // namespace

void ReadFilterSettings(const QDomElement& filtros, FilterSet& set, UiLanguage lang,
                        std::string& load_errors, const std::string& file) {
  const std::string filters_label = Tr(lang, "FILTROS", "FILTERS");
  ForEachChild(filtros, [&](const QDomElement& filtro) {
    Section section(lang, file);
    const std::optional<QString> name = Attribute(filtro, "nombre", section);
    if (!name) {
      section.Close(load_errors, filters_label);
      return;
    }
    int filter = 0;
    const QString upper = name->toUpper();
    for (int f = 1; f <= kFilterCount; ++f)
      if (upper == QLatin1String(FilterXmlName(f))) filter = f;
    if (filter == 0) {
      // Skipped, but the user learns that part of the file was not understood.
      section.Fail(Tr(lang, "filtro desconocido ", "unknown filter ") + Quoted(*name));
      section.Close(load_errors, filters_label);
      return;
    }
    if (const std::optional<int> on = ReadAttributeValue(filtro, "activado", 0, 1, section))
      set.active[static_cast<std::size_t>(filter - 1)] = static_cast<uint8_t>(*on);
    const FilterReader& reader = kFilterReaders[static_cast<std::size_t>(filter - 1)];
    ForEachChild(filtro, [&](const QDomElement& e) { reader.read_child(e, set, section); });
    section.Close(load_errors, Tr(lang, reader.label_es, reader.label_en));
  });
}

}  // namespace kombira::files
