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
  if (NameIs(e, "BAJOS")) ReadCountList(e, set.altos_bajos.bajos, section);
  if (NameIs(e, "ALTOS")) ReadCountList(e, set.altos_bajos.altos, section);
}

void ReadTens(const QDomElement& e, FilterSet& set, Section& section) {
  TensSettings& t = set.decenas;
  if (NameIs(e, "DECENA0109")) ReadCountList(e, t.decena0109, section);
  if (NameIs(e, "DECENA1019")) ReadCountList(e, t.decena1019, section);
  if (NameIs(e, "DECENA2029")) ReadCountList(e, t.decena2029, section);
  if (NameIs(e, "DECENA3039")) ReadCountList(e, t.decena3039, section);
  if (NameIs(e, "DECENA4050")) ReadCountList(e, t.decena4050, section);
  if (NameIs(e, "FIGURASDECENAS")) ReadFigures(e, t.figuras_decenas, section);
}

void ReadDistances(const QDomElement& e, FilterSet& set, Section& section) {
  DistancesSettings& d = set.distancias;
  const std::pair<const char*, int16_t*> targets[] = {
      {"DISTANCIA12MINIMA", &d.distancia12_minima}, {"DISTANCIA12MAXIMA", &d.distancia12_maxima},
      {"DISTANCIA23MINIMA", &d.distancia23_minima}, {"DISTANCIA23MAXIMA", &d.distancia23_maxima},
      {"DISTANCIA34MINIMA", &d.distancia34_minima}, {"DISTANCIA34MAXIMA", &d.distancia34_maxima},
      {"DISTANCIA45MINIMA", &d.distancia45_minima}, {"DISTANCIA45MAXIMA", &d.distancia45_maxima},
      {"DISTANCIA15MINIMA", &d.distancia15_minima}, {"DISTANCIA15MAXIMA", &d.distancia15_maxima}};
  // The dialog's boxes take two digits: a spread maximum of 55 or more means no limit.
  for (const auto& [name, target] : targets)
    if (NameIs(e, name)) ReadSingle(e, *target, 0, 99, section);
  if (NameIs(e, "DISTANCIASORDENADAS")) ReadSingle(e, d.distancias_ordenadas, 0, 1, section);
}

void ReadNumberGroups(const QDomElement& e, FilterSet& set, Section& section) {
  if (!NameIs(e, "GRUPO")) return;
  const std::optional<int> g = ReadAttributeValue(e, "numero", 1, kNumberGroupCount, section);
  if (!g) return;
  NumberGroup& group = set.grupos.grupos[*g - 1];
  ForEachChild(e, [&](const QDomElement& c) {
    if (NameIs(c, "NUMEROS")) ReadNumberList(c, "valores", group.numeros, section);
    if (NameIs(c, "ACIERTOS")) ReadCountList(c, group.aciertos, section);
  });
}

void ReadOddEven(const QDomElement& e, FilterSet& set, Section& section) {
  if (NameIs(e, "PARESACTIVOS")) ReadCountList(e, set.pares_impares.pares_activos, section);
}

void ReadConsecutive(const QDomElement& e, FilterSet& set, Section& section) {
  if (NameIs(e, "NUMEROSSEGUIDOS")) ReadCountList(e, set.seguidos.numeros_seguidos, section);
  if (NameIs(e, "FIGURASSEGUIDOS")) ReadFigures(e, set.seguidos.figuras_seguidos, section);
}

void ReadSums(const QDomElement& e, FilterSet& set, Section& section) {
  if (!NameIs(e, "INTERVALOS")) return;
  ForEachChild(e, [&](const QDomElement& c) {
    const std::optional<int> i = ReadAttributeValue(c, "numero", 1, kSumIntervalCount, section);
    if (!i) return;
    Interval16& interval = set.sumas.intervalos[*i - 1];
    ReadRange(c, "suma", interval.minimo, interval.maximo, 0, kInt16Max, section);
  });
}

void ReadEndings(const QDomElement& e, FilterSet& set, Section& section) {
  EndingsSettings& t = set.terminaciones;
  if (NameIs(e, "TERMINADOSEN")) {
    if (const std::optional<int> d = ReadAttributeValue(e, "id", 0, 9, section))
      ReadCountList(e, t.terminados_en[*d], section);
  }
  if (NameIs(e, "SUMATERMINACIONES")) {
    ReadRange(e, "suma", t.suma_terminaciones.minimo, t.suma_terminaciones.maximo, 0, 255, section);
  }
  if (NameIs(e, "FIGURASTERMINACIONES")) ReadFigures(e, t.figuras_terminaciones, section);
}

void ReadRelatedGroups(const QDomElement& e, FilterSet& set, Section& section) {
  if (!NameIs(e, "GRUPO")) return;
  const UiLanguage lang = section.Language();
  const std::optional<int> g = ReadAttributeValue(e, "numero", 1, kRelatedGroupCount, section);
  if (!g) return;
  RelatedGroup& group = set.grupos_relacionados.grupos[*g - 1];
  ForEachChild(e, [&](const QDomElement& c) {
    if (NameIs(c, "SUBGRUPOS")) {
      // Slots fill in document order after the ones already holding numbers; empty subgroups
      // take no slot, so the subgroups in use stay first.
      int next = 0;
      while (next < kSubgroupsPerGroup && AnyNumber(group.subgrupos[next])) ++next;
      ForEachChild(c, [&](const QDomElement& sub) {
        NumberFlags numbers{};
        ReadNumberList(sub, "numeros", numbers, section);
        if (!AnyNumber(numbers)) return;
        if (next >= kSubgroupsPerGroup) {
          section.Fail(Tr(lang, "el grupo ", "group ") + std::to_string(*g) +
                       Tr(lang, " tiene más de 4 subgrupos", " has more than 4 subgroups"));
          return;
        }
        group.subgrupos[next++] = numbers;
      });
    }
    if (NameIs(c, "CONDICIONES")) {
      ForEachChild(c, [&](const QDomElement& hits) {
        if (!NameIs(hits, "ACIERTOS")) return;
        if (const std::optional<int> slot =
                ReadAttributeValue(hits, "bloque", 1, kSubgroupsPerGroup, section))
          ReadCountList(hits, group.condiciones[*slot - 1], section);
      });
    }
  });
}

void ReadPositions(const QDomElement& e, FilterSet& set, Section& section) {
  if (!NameIs(e, "BOLA")) return;
  if (const std::optional<int> p = ReadAttributeValue(e, "id", 1, 5, section))
    ReadNumberList(e, "valores", set.posiciones.bolas[*p - 1], section);
}

void ReadBetGroups(const QDomElement& e, FilterSet& set, Section& section) {
  if (!NameIs(e, "GRUPO")) return;
  const std::optional<int> g = ReadAttributeValue(e, "numero", 1, kBetGroupCount, section);
  if (!g) return;
  BetGroup& group = set.grupos_apuestas.grupos[*g - 1];
  ForEachChild(e, [&](const QDomElement& c) {
    if (NameIs(c, "NOMBREFICHEROGRUPOSDEAPUESTAS")) {
      if (const std::optional<QString> name = Attribute(c, "valor", section))
        group.nombre_fichero = WithoutFolders(*name);
    }
    // A base holds no bets, so its groups hold none either until their files are loaded again;
    // any other total would make the filter count bets that are not there.
    if (NameIs(c, "NUMEROAPUESTASTOTALESGRUPOSDEAPUESTAS")) {
      int32_t total = 0;
      ReadSingle(c, total, 0, 0, section);
    }
    if (NameIs(c, "ACIERTOSMINIMOGRUPOSDEAPUESTAS"))
      ReadSingle(c, group.aciertos_minimo, 0, kMaxBetsPerGroup, section);
    if (NameIs(c, "ACIERTOSMAXIMOGRUPOSDEAPUESTAS"))
      ReadSingle(c, group.aciertos_maximo, 0, kMaxBetsPerGroup, section);
  });
}

void ReadRatings(const QDomElement& e, FilterSet& set, Section& section) {
  if (!NameIs(e, "GRUPO")) return;
  const std::optional<int> g = ReadAttributeValue(e, "numero", 1, kRatingSetCount, section);
  if (!g) return;
  RatingSet& rating = set.valoraciones.grupos[*g - 1];
  ForEachChild(e, [&](const QDomElement& c) {
    if (NameIs(c, "INTERVALOS")) {
      ForEachChild(c, [&](const QDomElement& in) {
        const std::optional<int> i =
            ReadAttributeValue(in, "numero", 1, kRatingIntervalCount, section);
        if (!i) return;
        Interval16& interval = rating.intervalos[*i - 1];
        ReadRange(in, "valores", interval.minimo, interval.maximo, 0, kInt16Max, section);
      });
    }
    if (NameIs(c, "VALORACIONES"))
      ReadPositional(c, rating.valoraciones, kInt16Min, kInt16Max, section);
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
      set.activado[static_cast<std::size_t>(filter - 1)] = static_cast<uint8_t>(*on);
    const FilterReader& reader = kFilterReaders[static_cast<std::size_t>(filter - 1)];
    ForEachChild(filtro, [&](const QDomElement& e) { reader.read_child(e, set, section); });
    section.Close(load_errors, Tr(lang, reader.label_es, reader.label_en));
  });
}

}  // namespace kombira::files
