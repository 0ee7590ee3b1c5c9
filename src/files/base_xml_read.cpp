// Reading a base document back into the working state. Every failure is collected, never thrown:
// a section that fails keeps what it read before and after the failing item.
#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "core/message_catalog.h"
#include "files/base_xml.h"
#include "filters/filter_texts.h"
#include "platform/input_guard.h"
#include "reduction/reduction_options.h"
#include "workflow/calculation.h"

namespace kombira::files {

namespace {

using core::Tr;
using core::UiLanguage;

// Whole numbers beyond this are not read as numbers at all; lists whose own range is checked
// afterwards read anything up to it, so a value such as 4294967298 is named against that range.
constexpr int64_t kWholeLimit = int64_t{1} << 40;
constexpr int kShownValueChars = 40;

// One section of the load errors: remembers the description of its last failure.
class Section {
 public:
  explicit Section(UiLanguage language) : m_language(language) {}

  UiLanguage Language() const { return m_language; }
  void Fail(std::string description) { m_failure = std::move(description); }
  bool Failed() const { return !m_failure.empty(); }
  // Adds the line for this section (when something failed) and starts afresh.
  void Close(std::string& load_errors, const std::string& label) {
    AddLoadError(load_errors, label, m_failure);
    m_failure.clear();
  }

 private:
  UiLanguage m_language;
  std::string m_failure;
};

std::string Shown(const QString& value) {
  QString text = value.left(kShownValueChars);
  for (QChar& c : text)
    if (c.unicode() < 0x20) c = QLatin1Char(' ');
  if (value.size() > kShownValueChars) text += QStringLiteral("...");
  return text.toStdString();
}

// 'value' as shown in a load error line.
std::string Quoted(const QString& value) {
  std::string text(1, '\'');
  text += Shown(value);
  text += '\'';
  return text;
}

bool NameIs(const QDomElement& element, const char* upper_name) {
  return element.tagName().toUpper() == QLatin1String(upper_name);
}

// The element children of a node, in document order.
template <typename Fn>
void ForEachChild(const QDomNode& node, Fn&& fn) {
  for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) fn(e);
}

std::optional<QString> Attribute(const QDomElement& element, const char* name, Section& section) {
  const QString key = QString::fromLatin1(name);
  if (!element.hasAttribute(key)) {
    const std::string tag = element.tagName().toStdString();
    section.Fail(Tr(section.Language(), "falta el atributo '", "attribute '") + std::string(name) +
                 Tr(section.Language(), "' en <", "' missing in <") + tag + ">");
    return std::nullopt;
  }
  return element.attribute(key);
}

// A whole decimal number with an optional sign and blanks around it.
std::optional<int64_t> ParseWhole(const QString& text) {
  const QString t = text.trimmed();
  qsizetype i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
  if (i == t.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < t.size(); ++i) {
    const char16_t c = t[i].unicode();
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
    if (value > kWholeLimit) return std::nullopt;  // far outside every table
  }
  return negative ? -value : value;
}

// A number within [low, high]; a failure is recorded and nullopt returned otherwise.
std::optional<int64_t> ReadWideValue(const QString& text, int64_t low, int64_t high,
                                     Section& section) {
  const std::optional<int64_t> value = ParseWhole(text);
  const UiLanguage lang = section.Language();
  if (!value) {
    section.Fail(Quoted(text) + Tr(lang, " no es un número", " is not a number"));
    return std::nullopt;
  }
  if (*value < low || *value > high) {
    section.Fail(Tr(lang, "el valor ", "value ") + std::to_string(*value) +
                 Tr(lang, " está fuera del intervalo ", " is outside ") + std::to_string(low) +
                 "-" + std::to_string(high));
    return std::nullopt;
  }
  return *value;
}

std::optional<int> ReadValue(const QString& text, int64_t low, int64_t high, Section& section) {
  const std::optional<int64_t> value = ReadWideValue(text, low, high, section);
  if (!value) return std::nullopt;
  return static_cast<int>(*value);
}

std::optional<int> ReadAttributeValue(const QDomElement& element, const char* name, int64_t low,
                                      int64_t high, Section& section) {
  const std::optional<QString> text = Attribute(element, name, section);
  if (!text) return std::nullopt;
  return ReadValue(*text, low, high, section);
}

// Each item of a comma list within [low, high], in order; an empty list holds no item.
void ForEachListItem(const QString& list, int64_t low, int64_t high, Section& section,
                     const std::function<void(int index, int64_t value)>& fn) {
  if (list.trimmed().isEmpty()) return;
  const QStringList items = list.split(QLatin1Char(','));
  for (qsizetype i = 0; i < items.size(); ++i) {
    if (const std::optional<int64_t> value = ReadWideValue(items[i], low, high, section))
      fn(static_cast<int>(i) + 1, *value);
  }
}

void ReadListAttribute(const QDomElement& element, const char* name, int64_t low, int64_t high,
                       Section& section, const std::function<void(int index, int64_t value)>& fn) {
  if (const std::optional<QString> list = Attribute(element, name, section))
    ForEachListItem(*list, low, high, section, fn);
}

void ReadCountList(const QDomElement& element, filters::CountFlags& flags, Section& section) {
  ReadListAttribute(element, "valores", 0, 5, section, [&](int, int c) { flags[c] = 1; });
}

void ReadNumberList(const QDomElement& element, const char* name, filters::NumberFlags& flags,
                    Section& section) {
  ReadListAttribute(element, name, 1, 50, section, [&](int, int n) { flags[n - 1] = 1; });
}

// Values set by position, the first to slot 1; values beyond the array are refused.
template <typename Array>
void ReadPositional(const QDomElement& element, Array& target, int64_t low, int64_t high,
                    Section& section) {
  ReadListAttribute(element, "valores", low, high, section, [&](int index, int value) {
    if (index > static_cast<int>(target.size())) {
      section.Fail(Tr(section.Language(), "hay más de ", "more than ") +
                   std::to_string(target.size()) + Tr(section.Language(), " valores", " values"));
      return;
    }
    target[index - 1] = static_cast<typename Array::value_type>(value);
  });
}

void ReadFigures(const QDomElement& element, filters::FigureFlags& flags, Section& section) {
  ReadPositional(element, flags, 0, 1, section);
}

// "min-max". Anything that does not split into exactly two parts is ignored without a failure.
template <typename T>
void ReadRange(const QDomElement& element, const char* name, T& minimum, T& maximum, int64_t low,
               int64_t high, Section& section) {
  const std::optional<QString> text = Attribute(element, name, section);
  if (!text) return;
  const QStringList parts = text->split(QLatin1Char('-'));
  if (parts.size() != 2) return;
  const std::optional<int> a = ReadValue(parts[0], low, high, section);
  const std::optional<int> b = ReadValue(parts[1], low, high, section);
  if (!a || !b) return;
  minimum = static_cast<T>(*a);
  maximum = static_cast<T>(*b);
}

template <typename T>
void ReadSingle(const QDomElement& element, T& target, int64_t low, int64_t high,
                Section& section) {
  if (const std::optional<int> v = ReadAttributeValue(element, "valor", low, high, section))
    target = static_cast<T>(*v);
}

constexpr int64_t kInt16Max = std::numeric_limits<int16_t>::max();
constexpr int64_t kInt16Min = std::numeric_limits<int16_t>::min();

// "file.txt" from "C:\groups\file.txt": the group's file name is only ever a name.
std::string WithoutFolders(const QString& name) {
  const qsizetype cut =
      std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
  return name.mid(cut + 1).toStdString();
}

void ReadFilterChildren(const QDomElement& filtro, filters::FilterSet& set, int filter,
                        Section& section) {
  using namespace filters;
  const UiLanguage lang = section.Language();
  ForEachChild(filtro, [&](const QDomElement& e) {
    switch (filter) {
      case kLowHighFilter:
        if (NameIs(e, "BAJOS")) ReadCountList(e, set.altos_bajos.bajos, section);
        if (NameIs(e, "ALTOS")) ReadCountList(e, set.altos_bajos.altos, section);
        break;
      case kTensFilter: {
        TensSettings& t = set.decenas;
        if (NameIs(e, "DECENA0109")) ReadCountList(e, t.decena0109, section);
        if (NameIs(e, "DECENA1019")) ReadCountList(e, t.decena1019, section);
        if (NameIs(e, "DECENA2029")) ReadCountList(e, t.decena2029, section);
        if (NameIs(e, "DECENA3039")) ReadCountList(e, t.decena3039, section);
        if (NameIs(e, "DECENA4050")) ReadCountList(e, t.decena4050, section);
        if (NameIs(e, "FIGURASDECENAS")) ReadFigures(e, t.figuras_decenas, section);
        break;
      }
      case kDistancesFilter: {
        DistancesSettings& d = set.distancias;
        const std::pair<const char*, int16_t*> targets[] = {
            {"DISTANCIA12MINIMA", &d.distancia12_minima},
            {"DISTANCIA12MAXIMA", &d.distancia12_maxima},
            {"DISTANCIA23MINIMA", &d.distancia23_minima},
            {"DISTANCIA23MAXIMA", &d.distancia23_maxima},
            {"DISTANCIA34MINIMA", &d.distancia34_minima},
            {"DISTANCIA34MAXIMA", &d.distancia34_maxima},
            {"DISTANCIA45MINIMA", &d.distancia45_minima},
            {"DISTANCIA45MAXIMA", &d.distancia45_maxima},
            {"DISTANCIA15MINIMA", &d.distancia15_minima},
            {"DISTANCIA15MAXIMA", &d.distancia15_maxima}};
        // The dialog's boxes take two digits: a spread maximum of 55 or more means no limit.
        for (const auto& [name, target] : targets)
          if (NameIs(e, name)) ReadSingle(e, *target, 0, 99, section);
        if (NameIs(e, "DISTANCIASORDENADAS")) ReadSingle(e, d.distancias_ordenadas, 0, 1, section);
        break;
      }
      case kNumberGroupsFilter: {
        if (!NameIs(e, "GRUPO")) break;
        const std::optional<int> g = ReadAttributeValue(e, "numero", 1, kNumberGroupCount, section);
        if (!g) break;
        NumberGroup& group = set.grupos.grupos[*g - 1];
        ForEachChild(e, [&](const QDomElement& c) {
          if (NameIs(c, "NUMEROS")) ReadNumberList(c, "valores", group.numeros, section);
          if (NameIs(c, "ACIERTOS")) ReadCountList(c, group.aciertos, section);
        });
        break;
      }
      case kOddEvenFilter:
        if (NameIs(e, "PARESACTIVOS")) ReadCountList(e, set.pares_impares.pares_activos, section);
        break;
      case kConsecutiveFilter:
        if (NameIs(e, "NUMEROSSEGUIDOS")) ReadCountList(e, set.seguidos.numeros_seguidos, section);
        if (NameIs(e, "FIGURASSEGUIDOS")) ReadFigures(e, set.seguidos.figuras_seguidos, section);
        break;
      case kSumsFilter:
        if (!NameIs(e, "INTERVALOS")) break;
        ForEachChild(e, [&](const QDomElement& c) {
          const std::optional<int> i =
              ReadAttributeValue(c, "numero", 1, kSumIntervalCount, section);
          if (!i) return;
          Interval16& interval = set.sumas.intervalos[*i - 1];
          ReadRange(c, "suma", interval.minimo, interval.maximo, 0, kInt16Max, section);
        });
        break;
      case kEndingsFilter: {
        EndingsSettings& t = set.terminaciones;
        if (NameIs(e, "TERMINADOSEN")) {
          if (const std::optional<int> d = ReadAttributeValue(e, "id", 0, 9, section))
            ReadCountList(e, t.terminados_en[*d], section);
        }
        if (NameIs(e, "SUMATERMINACIONES")) {
          ReadRange(e, "suma", t.suma_terminaciones.minimo, t.suma_terminaciones.maximo, 0, 255,
                    section);
        }
        if (NameIs(e, "FIGURASTERMINACIONES")) ReadFigures(e, t.figuras_terminaciones, section);
        break;
      }
      case kRelatedGroupsFilter: {
        if (!NameIs(e, "GRUPO")) break;
        const std::optional<int> g =
            ReadAttributeValue(e, "numero", 1, kRelatedGroupCount, section);
        if (!g) break;
        RelatedGroup& group = set.grupos_relacionados.grupos[*g - 1];
        ForEachChild(e, [&](const QDomElement& c) {
          if (NameIs(c, "SUBGRUPOS")) {
            // Slots fill in document order after the ones already holding numbers; empty
            // subgroups take no slot, so the subgroups in use stay first.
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
        break;
      }
      case kPositionsFilter:
        if (!NameIs(e, "BOLA")) break;
        if (const std::optional<int> p = ReadAttributeValue(e, "id", 1, 5, section))
          ReadNumberList(e, "valores", set.posiciones.bolas[*p - 1], section);
        break;
      case kBetGroupsFilter: {
        if (!NameIs(e, "GRUPO")) break;
        const std::optional<int> g = ReadAttributeValue(e, "numero", 1, kBetGroupCount, section);
        if (!g) break;
        BetGroup& group = set.grupos_apuestas.grupos[*g - 1];
        ForEachChild(e, [&](const QDomElement& c) {
          if (NameIs(c, "NOMBREFICHEROGRUPOSDEAPUESTAS")) {
            if (const std::optional<QString> name = Attribute(c, "valor", section))
              group.nombre_fichero = WithoutFolders(*name);
          }
          // A base holds no bets, so its groups hold none either until their files are loaded
          // again; any other total would make the filter count bets that are not there.
          if (NameIs(c, "NUMEROAPUESTASTOTALESGRUPOSDEAPUESTAS")) {
            int32_t total = 0;
            ReadSingle(c, total, 0, 0, section);
          }
          if (NameIs(c, "ACIERTOSMINIMOGRUPOSDEAPUESTAS"))
            ReadSingle(c, group.aciertos_minimo, 0, kMaxBetsPerGroup, section);
          if (NameIs(c, "ACIERTOSMAXIMOGRUPOSDEAPUESTAS"))
            ReadSingle(c, group.aciertos_maximo, 0, kMaxBetsPerGroup, section);
        });
        break;
      }
      case kRatingsFilter: {
        if (!NameIs(e, "GRUPO")) break;
        const std::optional<int> g = ReadAttributeValue(e, "numero", 1, kRatingSetCount, section);
        if (!g) break;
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
        break;
      }
      default:
        break;
    }
  });
}

const char* FilterLabel(int filter, UiLanguage lang) {
  static constexpr std::array<std::pair<const char*, const char*>, 12> kLabels = {{
      {"ALTOS Y BAJOS", "LOW AND HIGH NUMBERS"},
      {"DECENAS", "TENS"},
      {"DISTANCIAS", "DISTANCES"},
      {"GRUPOS DE NUMEROS", "GROUPS OF NUMBERS"},
      {"PARES E IMPARES", "ODD AND EVEN NUMBERS"},
      {"SEGUIDOS", "CONSECUTIVE NUMBERS"},
      {"SUMAS", "SUMS"},
      {"TERMINACIONES", "COMPLETIONS"},
      {"GRUPOSRELACIONADOS", "RELATEDGROUPS"},
      {"POSICIONES", "POSITIONS"},
      {"GRUPOSDEAPUESTAS", "GROUPSOFTICKETS"},
      {"VALORACIONES", "PERCENTAGES"},
  }};
  const auto& [es, en] = kLabels[static_cast<std::size_t>(filter - 1)];
  return Tr(lang, es, en);
}

void ReadCombination(const QDomElement& section_element, workflow::WorkingState& state,
                     std::string& load_errors) {
  const UiLanguage lang = state.ui_language;
  Section section(lang);
  state.number_selected.fill(false);
  state.star_selected.fill(false);
  ForEachChild(section_element, [&](const QDomElement& e) {
    // The grid cannot show anything else: such values are skipped, and the user is told.
    const auto select = [&](const char* attribute, int last, auto& selected) {
      ReadListAttribute(e, attribute, -kWholeLimit, kWholeLimit, section, [&](int, int64_t v) {
        if (v >= 1 && v <= last) {
          selected[static_cast<std::size_t>(v)] = true;
        } else {
          section.Fail(Tr(lang, "el valor ", "value ") + std::to_string(v) +
                       Tr(lang, " está fuera del intervalo 1-", " is outside 1-") +
                       std::to_string(last));
        }
      });
    };
    if (NameIs(e, "BASE_NUMEROS")) select("numeros", core::kMaxNumber, state.number_selected);
    if (NameIs(e, "BASE_ESTRELLAS")) select("estrellas", core::kMaxStar, state.star_selected);
  });
  workflow::RefreshInitialCounts(state);
  section.Close(load_errors, Tr(lang, "NUMEROS", "NUMBERS"));
}

void ReadWinningDraw(const QDomElement& e, workflow::WorkingState& state,
                     std::string& load_errors) {
  const UiLanguage lang = state.ui_language;
  const std::string label = Tr(lang, "COMBINACION GANADORA", "WINNING NUMBERS");
  Section section(lang);
  ReadListAttribute(e, "valor", -kWholeLimit, kWholeLimit, section, [&](int index, int64_t value) {
    if (index > core::kCellsPerBet) {
      section.Fail(Tr(lang, "hay más de 7 valores", "more than 7 values"));
      return;
    }
    // 0 marks an empty place; the checker indexes its tables by these values.
    const int last = index <= core::kNumbersPerBet ? core::kMaxNumber : core::kMaxStar;
    if (index > core::kNumbersPerBet && value > last) {
      state.winning_draw[static_cast<std::size_t>(index - 1)] = 0;
      AddLoadError(load_errors, label, Tr(lang, "ESTRELLAS MAYORES DE 12", "STARS > 12"));
      return;
    }
    if (value < 0 || value > last) {
      section.Fail(Tr(lang, "el valor ", "value ") + std::to_string(value) +
                   Tr(lang, " está fuera del intervalo 0-", " is outside 0-") +
                   std::to_string(last));
      return;
    }
    state.winning_draw[static_cast<std::size_t>(index - 1)] = static_cast<uint8_t>(value);
  });
  section.Close(load_errors, label);
}

bool IsDigitText(const QString& text, qsizetype max_length) {
  if (text.size() > max_length) return false;
  for (const QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

void ReadReduction(const QDomElement& reduccion, workflow::WorkingState& state,
                   std::string& load_errors) {
  const UiLanguage lang = state.ui_language;
  const std::string label = Tr(lang, "REDUCCION", "COVER");
  reduction::ReductionOptions& r = state.reduction;
  const bool from_zero = state.base_mode == workflow::BaseMode::FromZero;
  r.compact_seconds = 0;  // written only when on, so a base without it has it off
  r.compact_seed.reset();
  r.keep_imported_stars = false;  // written only when on
  // The reactions of the main window's controls: type and star mode change the counts.
  const auto refresh_counts = [&] {
    if (from_zero) {
      workflow::RefreshInitialCounts(state);
    } else {
      workflow::RefreshTotals(state);
    }
  };
  const auto read_text = [&](const QDomElement& e, std::string& target, qsizetype max_length,
                             Section& section) {
    const std::optional<QString> text = Attribute(e, "valor", section);
    if (!text) return;
    if (!IsDigitText(*text, max_length)) {
      section.Fail(Quoted(*text) + Tr(lang, " no es un número válido", " is not a valid number"));
      return;
    }
    target = text->toStdString();
  };
  ForEachChild(reduccion, [&](const QDomElement& e) {
    Section section(lang);
    if (NameIs(e, "TIPO")) {
      ReadSingle(e, r.reduction_type, reduction::kTypeKeepFirst, reduction::kTypeTwoOfFive,
                 section);
      refresh_counts();
    } else if (NameIs(e, "METODO")) {
      ReadSingle(e, r.reduction_method, reduction::kMethodFast, reduction::kMethodOptimus, section);
    } else if (NameIs(e, "PORCENTAJE")) {
      read_text(e, r.target_percent_text, 3, section);
    } else if (NameIs(e, "ACTIVARPORCENTAJE")) {
      if (const std::optional<QString> text = Attribute(e, "valor", section)) {
        if (ParseWhole(*text) == 1) {
          r.target_mode = reduction::TargetMode::Percentage;
          r.exact_count = false;  // its box is only enabled for a number of bets
        } else {
          r.target_mode = reduction::TargetMode::BetCount;
        }
      }
    } else if (NameIs(e, "NUAPUESTAS")) {
      read_text(e, r.requested_bets_text, 7, section);
    } else if (NameIs(e, "ACTIVARCICLOS")) {
      ReadSingle(e, r.cycles_on, 0, 1, section);
    } else if (NameIs(e, "ALEATORIO")) {
      ReadSingle(e, r.random_on, 0, 1, section);
    } else if (NameIs(e, "ESTRELLAS")) {
      if (from_zero) {
        ReadSingle(e, r.star_mode, reduction::kStarsAllPairs, reduction::kStarsSequential, section);
      } else {
        r.star_mode = reduction::kStarsSequential;  // imported bases join stars in sequence
      }
      refresh_counts();
    } else if (NameIs(e, "APUESTASEXACTAS")) {
      bool exact = false;
      ReadSingle(e, exact, 0, 1, section);
      r.exact_count = exact && r.target_mode == reduction::TargetMode::BetCount;
    } else if (NameIs(e, "MANTENERESTRELLAS")) {
      ReadSingle(e, r.keep_imported_stars, 0, 1, section);
    } else if (NameIs(e, "COMPACTAR")) {
      ReadSingle(e, r.compact_seconds, 0, reduction::kMaxCompactSeconds, section);
      if (e.hasAttribute(QStringLiteral("semilla"))) {
        if (const std::optional<int> seed =
                ReadAttributeValue(e, "semilla", 0, std::numeric_limits<int32_t>::max(), section)) {
          r.compact_seed = static_cast<uint64_t>(*seed);
        }
      }
    } else {
      return;
    }
    section.Close(load_errors, label);
  });
}

}  // namespace

void AddLoadError(std::string& load_errors, const std::string& label, const std::string& text) {
  if (text.empty()) return;
  load_errors += label + " : " + text + "\r\n";
}

void ReadFilterSettings(const QDomElement& filtros, filters::FilterSet& set, UiLanguage lang,
                        std::string& load_errors) {
  const std::string filters_label = Tr(lang, "FILTROS", "FILTERS");
  ForEachChild(filtros, [&](const QDomElement& filtro) {
    Section section(lang);
    const std::optional<QString> name = Attribute(filtro, "nombre", section);
    if (!name) {
      section.Close(load_errors, filters_label);
      return;
    }
    int filter = 0;
    const QString upper = name->toUpper();
    for (int f = 1; f <= filters::kFilterCount; ++f)
      if (upper == QLatin1String(filters::FilterXmlName(f))) filter = f;
    if (filter == 0) {
      // Skipped, but the user learns that part of the file was not understood.
      section.Fail(Tr(lang, "filtro desconocido ", "unknown filter ") + Quoted(*name));
      section.Close(load_errors, filters_label);
      return;
    }
    if (const std::optional<int> on = ReadAttributeValue(filtro, "activado", 0, 1, section))
      set.activado[static_cast<std::size_t>(filter - 1)] = static_cast<uint8_t>(*on);
    ReadFilterChildren(filtro, set, filter, section);
    section.Close(load_errors, FilterLabel(filter, lang));
  });
}

bool ReadBaseXml(const QByteArray& document, workflow::WorkingState& state, BaseFileState& base) {
  const UiLanguage lang = state.ui_language;
  base.load_errors.clear();
  base.from_ascii = false;
  base.from_ascii_path.clear();
  base.unreadable = false;
  filters::ResetFilterSet(state.filters);
  state.eliminated_by_filter.fill(0);

  const std::string file_label = Tr(lang, "FICHERO", "FILE");
  // Size, depth and entities are checked by a stream reader before any tree is built.
  QDomDocument dom;
  std::string problem;
  if (!platform::CheckXml(document, platform::kBaseXmlLimits, lang, problem) ||
      !dom.setContent(document)) {
    // A base opened from a file names it, as every other reader does.
    if (problem.empty() && !base.path.empty())
      problem = Tr(lang, "el documento no es válido", "invalid document");
    if (!base.path.empty()) problem = platform::FileReason(base.path, problem);
    AddLoadError(base.load_errors, file_label,
                 core::Message(core::MessageId::kOpenFailed, lang) +
                     (problem.empty() ? "" : " (" + problem + ")"));
    base.unreadable = true;
    return false;
  }

  const bool from_zero = state.base_mode == workflow::BaseMode::FromZero;
  bool any_section = false;
  ForEachChild(dom, [&](const QDomElement& top) {
    ForEachChild(top, [&](const QDomElement& middle) {
      ForEachChild(middle, [&](const QDomElement& e) {
        if (NameIs(e, "COMBINACION")) {
          any_section = true;
          if (from_zero) ReadCombination(e, state, base.load_errors);
        } else if (NameIs(e, "COMBINACIONGANADORA")) {
          any_section = true;
          ReadWinningDraw(e, state, base.load_errors);
        } else if (NameIs(e, "BASEASCII")) {
          any_section = true;
          if (!from_zero) return;
          Section section(lang);
          if (const std::optional<QString> path = Attribute(e, "valor", section)) {
            if (!path->isEmpty()) {
              base.from_ascii = true;
              base.from_ascii_path = path->toStdString();
            }
          }
          section.Close(base.load_errors, "BASE ASCII");
        } else if (NameIs(e, "REDUCCION")) {
          any_section = true;
          ReadReduction(e, state, base.load_errors);
        } else if (NameIs(e, "FILTROS")) {
          any_section = true;
          ReadFilterSettings(e, state.filters, lang, base.load_errors);
        }
      });
    });
  });
  // Well-formed but not a base: nothing was set, which the user must not mistake for an open.
  if (!any_section)
    AddLoadError(base.load_errors, file_label, core::Message(core::MessageId::kOpenFailed, lang));
  return true;
}

std::vector<std::string> LoadBaseFile(const std::string& path, workflow::WorkingState& state,
                                      BaseFileState& base) {
  base.name = FileNameOf(path);
  base.path = path;
  QByteArray document;
  std::string reason;
  if (platform::ReadRegularFile(path, platform::kBaseXmlLimits.max_bytes, document,
                                state.ui_language, reason)) {
    ReadBaseXml(document, state, base);
  } else {
    // The same as a document that does not parse: the open has still taken effect.
    ReadBaseXml(QByteArray(), state, base);
    base.load_errors.clear();
    AddLoadError(
        base.load_errors, Tr(state.ui_language, "FICHERO", "FILE"),
        core::Message(core::MessageId::kOpenFailed, state.ui_language) + " (" + reason + ")");
  }
  state.base_saved = true;
  return BaseLoadErrorLines(base);
}

std::vector<std::string> BaseLoadErrorLines(const BaseFileState& base) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < base.load_errors.size()) {
    std::size_t end = base.load_errors.find("\r\n", start);
    if (end == std::string::npos) end = base.load_errors.size();
    lines.push_back(base.load_errors.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace kombira::files
