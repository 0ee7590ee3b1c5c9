// The base document text, element by element in a fixed order.
#include <QLocale>
#include <QString>
#include <initializer_list>
#include <string>
#include <utility>

#include "files/base_xml.h"
#include "filters/filter_texts.h"
#include "platform/program_version.h"
#include "reduction/reduction_options.h"

namespace kombira::files {

namespace {

using filters::CountFlags;
using filters::FigureFlags;
using filters::NumberFlags;

constexpr char kLineEnd[] = "\r\n";

// Escapes what would break an attribute value; tabs and line ends are written as references so
// that they survive the reader's attribute normalisation. Invalid UTF-8 becomes U+FFFD first.
std::string Escape(const std::string& value) {
  const std::string text =
      QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())).toUtf8().toStdString();
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\t':
        out += "&#9;";
        break;
      case '\n':
        out += "&#10;";
        break;
      case '\r':
        out += "&#13;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

using Attributes = std::initializer_list<std::pair<const char*, std::string>>;

class Writer {
 public:
  void Empty(const char* name, Attributes attributes) { Line(name, attributes, "/>"); }
  void Open(const char* name, Attributes attributes = {}) { Line(name, attributes, ">"); }
  void Close(const char* name) { m_text += std::string("</") + name + ">" + kLineEnd; }
  std::string Take() { return std::move(m_text); }

 private:
  void Line(const char* name, Attributes attributes, const char* end) {
    m_text += '<';
    m_text += name;
    for (const auto& [key, value] : attributes) {
      m_text += ' ';
      m_text += key;
      m_text += "=\"";
      m_text += Escape(value);
      m_text += '"';
    }
    m_text += end;
    m_text += kLineEnd;
  }

  std::string m_text;
};

std::string Join(const std::string& list, int value) {
  return list.empty() ? std::to_string(value) : list + "," + std::to_string(value);
}

std::string CountList(const CountFlags& flags) {
  std::string list;
  for (int c = 0; c <= 5; ++c)
    if (flags[c] == 1) list = Join(list, c);
  return list;
}

std::string NumberList(const NumberFlags& flags) {
  std::string list;
  for (int n = 1; n <= 50; ++n)
    if (flags[n - 1] == 1) list = Join(list, n);
  return list;
}

template <typename Array>
std::string ValueList(const Array& values) {
  std::string list;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) list += ',';
    list += std::to_string(static_cast<int>(values[i]));
  }
  return list;
}

std::string Range(int minimum, int maximum) {
  return std::to_string(minimum) + "-" + std::to_string(maximum);
}

std::string Flag(bool on) { return on ? "1" : "0"; }

// The long time format without its time-zone part ("13:45:10").
QString TimeOfWriting(const QLocale& locale, const QTime& time) {
  QString format = locale.timeFormat(QLocale::LongFormat);
  QString cleaned;
  bool quoted = false;
  for (const QChar c : format) {
    if (c == '\'') quoted = !quoted;
    if (!quoted && c == 't') continue;
    cleaned += c;
  }
  cleaned.replace(QStringLiteral("()"), QString());
  return locale.toString(time, cleaned.trimmed());
}

void WriteFilter(Writer& w, const filters::FilterSet& set, int filter) {
  using namespace filters;
  w.Open("Filtro", {{"nombre", FilterXmlName(filter)},
                    {"activado", std::to_string(static_cast<int>(set.active[filter - 1]))}});
  switch (filter) {
    case kLowHighFilter:
      w.Empty("Bajos", {{"valores", CountList(set.low_high.low)}});
      w.Empty("Altos", {{"valores", CountList(set.low_high.high)}});
      break;
    case kTensFilter: {
      const TensSettings& t = set.tens;
      w.Empty("Decena0109", {{"valores", CountList(t.tens_01_09)}});
      w.Empty("Decena1019", {{"valores", CountList(t.tens_10_19)}});
      w.Empty("Decena2029", {{"valores", CountList(t.tens_20_29)}});
      w.Empty("Decena3039", {{"valores", CountList(t.tens_30_39)}});
      w.Empty("Decena4050", {{"valores", CountList(t.tens_40_50)}});
      w.Empty("FigurasDecenas", {{"valores", ValueList(t.tens_figures)}});
      break;
    }
    case kDistancesFilter: {
      const DistancesSettings& d = set.distances;
      const std::pair<const char*, int> values[] = {
          {"Distancia12Minima", d.gap12_min},    {"Distancia12Maxima", d.gap12_max},
          {"Distancia23Minima", d.gap23_min},    {"Distancia23Maxima", d.gap23_max},
          {"Distancia34Minima", d.gap34_min},    {"Distancia34Maxima", d.gap34_max},
          {"Distancia45Minima", d.gap45_min},    {"Distancia45Maxima", d.gap45_max},
          {"Distancia15Minima", d.span15_min},   {"Distancia15Maxima", d.span15_max},
          {"DistanciasOrdenadas", d.sorted_gaps}};
      for (const auto& [name, value] : values) w.Empty(name, {{"valor", std::to_string(value)}});
      break;
    }
    case kNumberGroupsFilter:
      for (int g = 1; g <= kNumberGroupCount; ++g) {
        const NumberGroup& group = set.groups.groups[g - 1];
        if (!InUse(group.hits)) continue;
        w.Open("grupo", {{"numero", std::to_string(g)}});
        w.Empty("numeros", {{"valores", NumberList(group.numbers)}});
        w.Empty("aciertos", {{"valores", CountList(group.hits)}});
        w.Close("grupo");
      }
      break;
    case kOddEvenFilter:
      w.Empty("ParesActivos", {{"valores", CountList(set.odd_even.even_counts)}});
      break;
    case kConsecutiveFilter:
      w.Empty("NumerosSeguidos", {{"valores", CountList(set.consecutive.run_lengths)}});
      w.Empty("FigurasSeguidos", {{"valores", ValueList(set.consecutive.consecutive_figures)}});
      break;
    case kSumsFilter:
      w.Open("intervalos");
      for (int i = 1; i <= kSumIntervalCount; ++i) {
        const Interval16& interval = set.sums.intervals[i - 1];
        w.Empty("intervalo", {{"numero", std::to_string(i)},
                              {"suma", Range(interval.minimum, interval.maximum)}});
      }
      w.Close("intervalos");
      break;
    case kEndingsFilter: {
      const EndingsSettings& e = set.endings;
      for (int d = 0; d <= 9; ++d) {
        w.Empty("TerminadosEn",
                {{"id", std::to_string(d)}, {"valores", CountList(e.ending_in[d])}});
      }
      w.Empty("SumaTerminaciones", {{"suma", Range(e.endings_sum.minimum, e.endings_sum.maximum)}});
      w.Empty("FigurasTerminaciones", {{"valores", ValueList(e.endings_figures)}});
      break;
    }
    case kRelatedGroupsFilter:
      for (int g = 1; g <= kRelatedGroupCount; ++g) {
        const RelatedGroup& group = set.related_groups.groups[g - 1];
        bool any = false;
        for (const NumberFlags& subgroup : group.subgroups) any = any || AnyNumber(subgroup);
        if (!any) continue;
        w.Open("grupo", {{"numero", std::to_string(g)}});
        w.Open("subgrupos");
        for (int slot = 1; slot <= kSubgroupsPerGroup; ++slot) {
          if (!AnyNumber(group.subgroups[slot - 1])) continue;
          w.Empty("subgrupo", {{"numero", std::to_string((g - 1) * kSubgroupsPerGroup + slot)},
                               {"numeros", NumberList(group.subgroups[slot - 1])}});
        }
        w.Close("subgrupos");
        w.Open("condiciones");
        for (int slot = 1; slot <= kSubgroupsPerGroup; ++slot) {
          if (!InUse(group.conditions[slot - 1])) continue;
          w.Empty("aciertos", {{"bloque", std::to_string(slot)},
                               {"valores", CountList(group.conditions[slot - 1])}});
        }
        w.Close("condiciones");
        w.Close("grupo");
      }
      break;
    case kPositionsFilter:
      for (int p = 1; p <= 5; ++p) {
        w.Empty("Bola",
                {{"id", std::to_string(p)}, {"valores", NumberList(set.positions.balls[p - 1])}});
      }
      break;
    case kBetGroupsFilter:
      for (int g = 1; g <= kBetGroupCount; ++g) {
        const BetGroup& group = set.bet_groups.groups[g - 1];
        if (group.file_name.empty()) continue;
        w.Open("grupo", {{"numero", std::to_string(g)}});
        w.Empty("nombreFicheroGRUPOSdeAPUESTAS", {{"valor", group.file_name}});
        // The bets are never stored in a base: the group is loaded again from its own file.
        w.Empty("numeroApuestasTotalesGRUPOSdeAPUESTAS", {{"valor", "0"}});
        w.Empty("aciertosMinimoGRUPOSdeAPUESTAS", {{"valor", std::to_string(group.hits_minimum)}});
        w.Empty("aciertosMaximoGRUPOSdeAPUESTAS", {{"valor", std::to_string(group.hits_maximum)}});
        w.Close("grupo");
      }
      break;
    case kRatingsFilter:
      for (int g = 1; g <= kRatingSetCount; ++g) {
        const RatingSet& rating = set.ratings.groups[g - 1];
        if (!rating.InUse()) continue;
        w.Open("grupo", {{"numero", std::to_string(g)}});
        w.Open("intervalos");
        for (int i = 1; i <= kRatingIntervalCount; ++i) {
          const Interval16& interval = rating.intervals[i - 1];
          w.Empty("intervalo", {{"numero", std::to_string(i)},
                                {"valores", Range(interval.minimum, interval.maximum)}});
        }
        w.Close("intervalos");
        w.Empty("valoraciones", {{"valores", ValueList(rating.ratings)}});
        w.Close("grupo");
      }
      break;
    default:
      break;
  }
  w.Close("Filtro");
}

}  // namespace

std::string BuildBaseXml(const workflow::WorkingState& state, const BaseFileState& base,
                         const QDateTime& written_at) {
  const QLocale locale;
  Writer w;
  w.Open("XML");
  w.Open("BASE");
  w.Empty("DatosGeneracionFicheroXML",
          {{"fecha", locale.toString(written_at.date(), QLocale::ShortFormat).toStdString()},
           {"hora", TimeOfWriting(locale, written_at.time()).toStdString()}});
  w.Empty("Programa", {{"nombre", kProgramName}, {"version", platform::kProgramVersion}});

  std::string numbers;
  for (int n = 1; n <= core::kMaxNumber; ++n)
    if (state.number_selected[n]) numbers = Join(numbers, n);
  std::string stars;
  for (int s = 1; s <= core::kMaxStar; ++s)
    if (state.star_selected[s]) stars = Join(stars, s);
  w.Open("Combinacion");
  w.Empty("Base_Numeros", {{"numeros", numbers}});
  w.Empty("Base_Estrellas", {{"estrellas", stars}});
  w.Close("Combinacion");
  w.Empty("CombinacionGanadora", {{"valor", ValueList(state.winning_draw)}});
  w.Empty("BaseASCII", {{"valor", base.imported_path}});

  w.Open("Filtros");
  for (int filter = 1; filter <= filters::kFilterCount; ++filter)
    WriteFilter(w, state.filters, filter);
  w.Close("Filtros");

  const reduction::ReductionOptions& r = state.reduction;
  w.Open("Reduccion");
  w.Empty("Tipo", {{"descripcion", reduction::ReductionTypeText(r.reduction_type)},
                   {"valor", std::to_string(r.reduction_type)}});
  w.Empty("Metodo", {{"descripcion", reduction::ReductionMethodText(r.reduction_method)},
                     {"valor", std::to_string(r.reduction_method)}});
  w.Empty("Porcentaje", {{"valor", r.target_percent_text}});
  w.Empty("ActivarPorcentaje",
          {{"valor", Flag(r.target_mode == reduction::TargetMode::Percentage)}});
  w.Empty("NuApuestas", {{"valor", r.requested_bets_text}});
  w.Empty("ActivarCiclos", {{"valor", Flag(r.cycles_on)}});
  w.Empty("Aleatorio", {{"valor", Flag(r.random_on)}});
  w.Empty("Estrellas", {{"descripcion", reduction::StarModeText(r.star_mode)},
                        {"valor", std::to_string(r.star_mode)}});
  // Not in the oldest bases, whose readers skip it: without it a reopened base would lose the
  // exact-count choice and give a different number of bets.
  w.Empty("ApuestasExactas", {{"valor", Flag(r.exact_count)}});
  // The compaction's seconds, only when it is on: bases without it read as "off". A seed, when
  // set, makes the compaction repeat exactly.
  if (r.compact_seconds > 0 && r.compact_seed) {
    w.Empty("Compactar", {{"valor", std::to_string(r.compact_seconds)},
                          {"semilla", std::to_string(*r.compact_seed)}});
  } else if (r.compact_seconds > 0) {
    w.Empty("Compactar", {{"valor", std::to_string(r.compact_seconds)}});
  }
  // Only when on: bases without it join stars in sequence, as before.
  if (r.keep_imported_stars) w.Empty("MantenerEstrellas", {{"valor", Flag(true)}});
  w.Close("Reduccion");
  w.Close("BASE");
  w.Close("XML");
  return w.Take();
}

}  // namespace kombira::files
