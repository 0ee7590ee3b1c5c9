#include "files/reports.h"

#include <QString>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "core/message_catalog.h"
#include "core/number_format.h"
#include "filters/filter_set.h"
#include "platform/display_locale.h"
#include "platform/program_paths.h"
#include "platform/program_version.h"

namespace kombira::files {

namespace {

using core::Tr;
using core::UiLanguage;
using filters::CountFlags;
using filters::FigureFlags;
using filters::NumberFlags;

constexpr char kLineEnd[] = "\r\n";

constexpr std::array<const char*, 7> kFigureNames = {"5-0",   "4-1",     "3-2",      "3-1-1",
                                                     "2-2-1", "2-1-1-1", "1-1-1-1-1"};

// The report as a list of lines; the text ends every line with CR LF.
class Lines {
 public:
  void Add(const std::string& line = {}) { m_text += line + kLineEnd; }
  std::string Take() { return std::move(m_text); }

 private:
  std::string m_text;
};

std::string JoinValues(const std::vector<int>& values) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ',';
    out += std::to_string(values[i]);
  }
  return out;
}

std::string CountList(const CountFlags& flags, int first = 0) {
  std::vector<int> values;
  for (int c = first; c <= 5; ++c)
    if (flags[c] == 1) values.push_back(c);
  return JoinValues(values);
}

std::string NumberList(const NumberFlags& flags) {
  std::vector<int> values;
  for (int n = 1; n <= 50; ++n)
    if (flags[n - 1] == 1) values.push_back(n);
  return JoinValues(values);
}

std::string Figures(const FigureFlags& flags) {
  std::string out;
  for (std::size_t f = 0; f < flags.size(); ++f) {
    if (flags[f] != 1) continue;
    if (!out.empty()) out += ',';
    out += kFigureNames[f];
  }
  return out;
}

std::string Range(int minimum, int maximum) {
  return std::to_string(minimum) + "-" + std::to_string(maximum);
}

// A grid cell: " 7 " or " 17" when shown, `empty` otherwise, filled with blanks to `width`.
std::string Cell(bool shown, int value, const char* empty, std::size_t width) {
  if (!shown) return empty;
  std::string cell(1, ' ');
  cell += std::to_string(value);
  while (cell.size() < width) cell += ' ';
  return cell;
}

// Nine lines; line r holds the cells of r, r + 9, ..., up to 50.
template <typename CellFn>
void NumberGrid(Lines& lines, CellFn&& cell) {
  for (int r = 1; r <= 9; ++r) {
    std::string line;
    for (int n = r; n <= core::kMaxNumber; n += 9) line += cell(n);
    lines.Add(line);
  }
}

void FilterBlock(Lines& out, const filters::FilterSet& set, int filter, UiLanguage lang) {
  using namespace filters;
  const auto tr = [lang](const char* es, const char* en) { return std::string(Tr(lang, es, en)); };
  switch (filter) {
    case kLowHighFilter:
      out.Add(tr("Filtro BAJOS Y ALTOS:", "Filter LOW AND HIGH NUMBERS:"));
      out.Add(tr("Números 01 al 24: ", "Numbers 01 to 24: ") + CountList(set.low_high.low));
      out.Add(tr("Números 25 al 50: ", "Numbers 25 to 50: ") + CountList(set.low_high.high));
      out.Add();
      break;
    case kTensFilter: {
      const TensSettings& t = set.tens;
      out.Add(tr("Filtro DECENAS:", "Filter TENS:"));
      out.Add(tr("Decena del 01 al 09: ", "From 01 to 09: ") + CountList(t.tens_01_09));
      out.Add(tr("Decena del 10 al 19: ", "From 10 to 19: ") + CountList(t.tens_10_19));
      out.Add(tr("Decena del 20 al 29: ", "From 20 to 29: ") + CountList(t.tens_20_29));
      out.Add(tr("Decena del 30 al 39: ", "From 30 to 39: ") + CountList(t.tens_30_39));
      out.Add(tr("Decena del 40 al 50: ", "From 40 to 50: ") + CountList(t.tens_40_50));
      out.Add(tr("Figuras jugadas: ", "Figures: ") + Figures(t.tens_figures));
      out.Add();
      break;
    }
    case kDistancesFilter: {
      const DistancesSettings& d = set.distances;
      out.Add(tr("Filtro DISTANCIAS:", "Filter DISTANCES:"));
      const int gaps[4][2] = {{d.gap12_min, d.gap12_max},
                              {d.gap23_min, d.gap23_max},
                              {d.gap34_min, d.gap34_max},
                              {d.gap45_min, d.gap45_max}};
      for (int i = 1; i <= 4; ++i) {
        const std::string pair = std::to_string(i) + tr(" y ", " and ") + std::to_string(i + 1);
        out.Add(tr("Distancia entre números ", "Numbers ") + pair + tr("(Mín-Máx): ", ": ") +
                Range(gaps[i - 1][0], gaps[i - 1][1]));
      }
      out.Add(tr("Distancias ordenadas: ", "Ordered Distances: ") +
              (d.sorted_gaps != 0 ? tr("Si", "Yes") : std::string("No")));
      out.Add(
          tr("Distancia general números del 1 al 5(Mín-Máx): ", "General(Numbers from 1 to 5): ") +
          Range(d.span15_min, d.span15_max));
      out.Add();
      break;
    }
    case kNumberGroupsFilter:
      out.Add(tr("Filtro GRUPOS DE NUMEROS:", "Filter GROUPS OF NUMBERS:"));
      for (int g = 1; g <= kNumberGroupCount; ++g) {
        const NumberGroup& group = set.groups.groups[g - 1];
        if (!InUse(group.hits)) continue;
        out.Add(tr("Grupo ", "Group ") + std::to_string(g));
        out.Add(tr("Números en el grupo: ", "Numbers in the group: ") + NumberList(group.numbers));
        out.Add(tr("Aciertos en el grupo: ", "Success in the group: ") + CountList(group.hits));
        out.Add();
      }
      break;
    case kOddEvenFilter: {
      out.Add(tr("Filtro PARES E IMPARES:", "Filter ODD AND EVEN NUMBERS:"));
      std::string pairs;
      for (int even = 0; even <= 5; ++even) {
        if (set.odd_even.even_counts[even] != 1) continue;
        if (!pairs.empty()) pairs += ',';
        pairs += std::to_string(even) + "-" + std::to_string(5 - even);
      }
      out.Add(tr("Números jugados (Pares-Impares): ", "Numbers (Even-Odd): ") + pairs);
      out.Add();
      break;
    }
    case kConsecutiveFilter:
      out.Add(tr("Filtro SEGUIDOS:", "Filter CONSECUTIVE NUMBERS:"));
      out.Add(tr("Números Seguidos: ", "Consecutive Numbers: ") +
              CountList(set.consecutive.run_lengths, 1));
      out.Add(tr("Figuras jugadas: ", "Figures: ") + Figures(set.consecutive.consecutive_figures));
      out.Add();
      break;
    case kSumsFilter:
      out.Add(tr("Filtro SUMAS:", "Filter SUMS:"));
      for (int i = 1; i <= kSumIntervalCount; ++i) {
        const Interval16& interval = set.sums.intervals[i - 1];
        out.Add(tr("Intervalo ", "Interval ") + std::to_string(i) +
                tr("(Suma Mín-Máx): ", "(Sum Min-Max): ") +
                Range(interval.minimum, interval.maximum));
      }
      out.Add();
      break;
    case kEndingsFilter: {
      const EndingsSettings& e = set.endings;
      out.Add(tr("Filtro TERMINACIONES:", "Filter COMPLETIONS:"));
      for (int d = 0; d <= 9; ++d) {
        out.Add(tr("Terminados en ", "Completions to ") + std::to_string(d) + ": " +
                CountList(e.ending_in[d]));
      }
      out.Add(tr("Figuras jugadas: ", "Figures: ") + Figures(e.endings_figures));
      out.Add(tr("Suma de Terminaciones: ", "Sum of Completions: ") +
              Range(e.endings_sum.minimum, e.endings_sum.maximum));
      out.Add();
      break;
    }
    case kRelatedGroupsFilter:
      out.Add(tr("Filtro GRUPOS RELACIONADOS:", "Filter RELATED GROUPS:"));
      for (int g = 1; g <= kRelatedGroupCount; ++g) {
        const RelatedGroup& group = set.related_groups.groups[g - 1];
        int k = 0;
        for (const NumberFlags& subgroup : group.subgroups) k += AnyNumber(subgroup) ? 1 : 0;
        if (k == 0) continue;
        out.Add(tr("GRUPO ", "GROUP ") + std::to_string(g));
        for (int slot = 1; slot <= k; ++slot) {
          std::string line = tr("Números en Subgrupo ", "Numbers in Subgroup ") +
                             std::to_string((g - 1) * kSubgroupsPerGroup + slot) + ": ";
          for (int n = 1; n <= 50; ++n)
            if (group.subgroups[slot - 1][n - 1] == 1) line += std::to_string(n) + " ";
          out.Add(line);
        }
        for (const CountFlags& condition : group.conditions) {
          if (!InUse(condition)) continue;
          out.Add(tr("Aciertos en algún Subgrupo: ", "Success in anyone of the Subgroups: ") +
                  CountList(condition));
        }
      }
      out.Add();
      break;
    case kPositionsFilter:
      out.Add(tr("Filtro POSICIONES:", "Filter POSITIONS:"));
      out.Add(tr("Números seleccionados en cada bola:", "Selected numbers in balls:"));
      for (int p = 1; p <= 5; ++p) {
        const std::string list = NumberList(set.positions.balls[p - 1]);
        out.Add(tr("BOLA ", "BALL ") + std::to_string(p) + ": " + (list.empty() ? "-" : list));
      }
      out.Add();
      break;
    case kBetGroupsFilter:
      out.Add(tr("Filtro GRUPOS DE APUESTAS:", "Filter GROUPS OF TICKETS:"));
      for (int g = 1; g <= kBetGroupCount; ++g) {
        const BetGroup& group = set.bet_groups.groups[g - 1];
        const std::size_t first = group.file_name.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        const std::size_t last = group.file_name.find_last_not_of(' ');
        out.Add();
        out.Add(tr("GRUPO ", "GROUP ") + std::to_string(g));
        out.Add(tr("Fichero cargado : ", "File            : ") +
                group.file_name.substr(first, last - first + 1));
        out.Add(tr("Nº de Apuestas  : ", "Tickets         : ") + std::to_string(group.bet_count));
        out.Add(tr("Aciertos Mínimo : ", "Minimun success : ") +
                std::to_string(group.hits_minimum));
        out.Add(tr("Aciertos Máximo : ", "Maximun success : ") +
                std::to_string(group.hits_maximum));
      }
      out.Add();
      break;
    case kRatingsFilter:
      out.Add(tr("Filtro VALORACIONES:", "Filter PERCENTAGES"));
      for (int g = 1; g <= kRatingSetCount; ++g) {
        const RatingSet& rating = set.ratings.groups[g - 1];
        if (!rating.InUse()) continue;
        out.Add(tr("Grupo ", "Group ") + std::to_string(g));
        for (int i = 1; i <= kRatingIntervalCount; ++i) {
          const Interval16& interval = rating.intervals[i - 1];
          out.Add(tr("Intervalo ", "Interval ") + std::to_string(i) +
                  tr("(Mín-Máx): ", "(Min-Max): ") + Range(interval.minimum, interval.maximum));
        }
        out.Add(tr("Valoraciones:", "Percentages:"));
        NumberGrid(out, [&](int n) {
          const int value = rating.ratings[n - 1];
          return Cell(value != 0, value, " ---", 4);
        });
        out.Add();
      }
      break;
    default:
      break;
  }
}

std::string Product(int64_t count, int64_t factor, const QLocale& locale) {
  return platform::FormatCount(count, locale) + " x " + std::to_string(factor) + " = " +
         platform::FormatCount(count * factor, locale);
}

// A name with a folder in it would write elsewhere than the program directory.
bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

std::string PriceText(int64_t bets, double bet_price, const QLocale& locale) {
  const std::string amount = FormatAmount(static_cast<double>(bets) * bet_price, locale);
  const QString sample = locale.toCurrencyString(1.0, QStringLiteral("€"));
  return sample.startsWith(QStringLiteral("€")) ? "€" + amount : amount + " €";
}

std::string FormatAmount(double value, const QLocale& locale) {
  char buffer[400];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, 2)
          .ptr;
  const std::string text(buffer, end);
  const std::size_t dot = text.find('.');
  const bool negative = value < 0 && text.find_first_not_of("0.") != std::string::npos;
  std::string out = negative ? "-" : "";
  out += core::GroupDigits(text.substr(0, dot), locale.groupSeparator().toStdString());
  out += locale.decimalPoint().toStdString();
  out += text.substr(dot + 1);
  return out;
}

FileResult WriteReportFile(const std::string& name, const std::string& text, UiLanguage language) {
  if (!IsPlainFileName(name)) {
    FileResult result;
    result.path = name;
    result.message = Tr(language, "nombre de informe no válido: ", "invalid report name: ") + name;
    return result;
  }
  return WriteWholeFile(platform::ProgramFile(name), text + kLineEnd, language);
}

std::string ReportSavedWithoutEditorMessage(const std::string& path, UiLanguage language) {
  return Tr(language, "El informe se ha guardado en ", "The report was saved to ") + path + "\r\n" +
         Tr(language, "pero ningún editor de textos ha podido abrirlo.",
            "but no text editor could open it.");
}

bool WriteAndShowReport(const std::string& name, const std::string& text, UiLanguage language,
                        platform::Prompter& prompter) {
  FileResult written = WriteReportFile(name, text, language);
  if (written.ok && !prompter.OpenInTextEditor(written.path)) {
    // The report is there: say where, rather than report a failure.
    prompter.ShowMessage(kBoxTitle, ReportSavedWithoutEditorMessage(written.path, language),
                         platform::MessageIcon::Warning);
    return false;
  }
  if (!written.ok) {
    prompter.ShowMessage(
        kBoxTitle,
        core::Message(core::MessageId::kTextEditorFailed, language) + " (" + written.message + ")",
        platform::MessageIcon::Error);
  }
  return written.ok;
}

std::string BuildEliminatedReport(const workflow::WorkingState& state, const QLocale& locale) {
  const UiLanguage lang = state.ui_language;
  const workflow::CountsPanel& counts = state.counts;
  const int64_t s = counts.star_factor;
  int64_t eliminated = 0;
  for (const int32_t count : state.eliminated_by_filter) eliminated += count;

  static constexpr std::pair<const char*, const char*> kLabels[filters::kFilterCount] = {
      {"1.BAJOS Y ALTOS: ", "1.LOW AND HIGH NUMBERS: "},
      {"2.DECENAS: ", "2.TENS: "},
      {"3.DISTANCIAS: ", "3.DISTANCES: "},
      {"4.GRUPOS DE NUMEROS: ", "4.GROUPS OF NUMBERS: "},
      {"5.PARES E IMPARES: ", "5.ODD AND EVEN NUMBERS: "},
      {"6.SEGUIDOS: ", "6.CONSECUTIVE NUMBERS: "},
      {"7.SUMAS: ", "7.SUMS: "},
      {"8.TERMINACIONES: ", "8.COMPLETIONS: "},
      {"9.GRUPOS RELACIONADOS: ", "9.RELATED GROUPS: "},
      {"10.POSICIONES: ", "10.POSITIONS: "},
      {"11.GRUPOS APUESTAS: ", "11.GROUPS OF TICKETS: "},
      {"12.VALORACIONES: ", "12.PERCENTAGES: "},
  };

  Lines out;
  out.Add(Tr(lang, "TOTAL Apuestas Iniciales: ", "TOTAL Tickets: ") +
          Product(counts.initial_bets, s, locale));
  out.Add(Tr(lang, "TOTAL Apuestas Eliminadas: ", "TOTAL Eliminated Tickets: ") +
          Product(eliminated, s, locale));
  out.Add(Tr(lang, "TOTAL Apuestas Condicionadas: ", "TOTAL Filtered Tickets: ") +
          Product(counts.filtered_bets, s, locale));
  out.Add(Tr(lang, "TOTAL Apuestas en Reducción: ", "TOTAL Covered Tickets: ") +
          Product(counts.reduced_bets, s, locale));
  out.Add();
  out.Add(Tr(lang, "Eliminadas por cada Filtro Activo:", "Eliminated:"));
  for (int f = 1; f <= filters::kFilterCount; ++f) {
    if (state.filters.active[static_cast<std::size_t>(f - 1)] == 0) continue;
    const auto& [es, en] = kLabels[static_cast<std::size_t>(f - 1)];
    out.Add(Tr(lang, es, en) +
            Product(state.eliminated_by_filter[static_cast<std::size_t>(f - 1)], s, locale));
  }
  return out.Take();
}

std::string BuildSummaryReport(const workflow::WorkingState& state, const BaseFileState& base,
                               const QLocale& locale) {
  const UiLanguage lang = state.ui_language;
  const workflow::CountsPanel& counts = state.counts;
  const int64_t s = counts.star_factor;
  const int64_t bets = state.imported_count > 0 || counts.reduced_bets > 0 ? counts.reduced_bets
                                                                           : counts.filtered_bets;
  Lines out;
  out.Add(Tr(lang, "RESUMEN", "SUMMARY"));
  out.Add();
  out.Add(Tr(lang, "Programa           : KOMBIRA ", "Software           : KOMBIRA ") +
          std::string(platform::kProgramVersion));
  out.Add(std::string("Web                : ") + kMakerWebAddress);
  out.Add(Tr(lang, "Nombre combinación : ", "Name               : ") + base.name);
  out.Add(Tr(lang, "Nº de Apuestas     : ", "Tickets            : ") + Product(bets, s, locale));
  out.Add(Tr(lang, "Importe            : ", "Prize              : ") +
          FormatAmount(static_cast<double>(s * bets) * state.bet_price, locale) + " Euros");
  out.Add();
  out.Add(Tr(lang, "COMBINACION", "COMBINATION"));
  out.Add();
  out.Add(Tr(lang, "NUMEROS:", "NUMBERS:"));
  out.Add();
  NumberGrid(out, [&](int n) {
    return Cell(state.number_selected[static_cast<std::size_t>(n)], n, " --", 3);
  });
  out.Add();
  out.Add();
  out.Add(Tr(lang, "ESTRELLAS:", "STARS:"));
  out.Add();
  for (int r = 1; r <= 4; ++r) {
    std::string line;
    for (int star = r; star <= core::kMaxStar; star += 4)
      line += Cell(state.star_selected[static_cast<std::size_t>(star)], star, " --", 3);
    out.Add(line);
  }
  out.Add();
  if (state.base_mode == workflow::BaseMode::FromFile) {
    out.Add(Tr(lang, "Base desde Fichero : ", "Base from File : ") + base.imported_path);
    out.Add();
  }
  bool any_on = false;
  for (const uint8_t on : state.filters.active) any_on = any_on || on != 0;
  if (any_on) {
    out.Add(Tr(lang, "FILTROS", "FILTERS"));
    out.Add();
    for (int f = 1; f <= filters::kFilterCount; ++f)
      if (state.filters.active[static_cast<std::size_t>(f - 1)] == 1)
        FilterBlock(out, state.filters, f, lang);
  }
  return out.Take();
}

FileResult WriteReport(ReportKind kind, const workflow::WorkingState& state,
                       const BaseFileState& base) {
  if (kind == ReportKind::Summary) {
    return WriteReportFile(kSummaryReportName, BuildSummaryReport(state, base), state.ui_language);
  }
  return WriteReportFile(kEliminatedReportName, BuildEliminatedReport(state), state.ui_language);
}

void WriteSummaryReport(const workflow::WorkingState& state, const BaseFileState& base,
                        platform::Prompter& prompter) {
  WriteAndShowReport(kSummaryReportName, BuildSummaryReport(state, base), state.ui_language,
                     prompter);
}

void WriteEliminatedReport(const workflow::WorkingState& state, platform::Prompter& prompter) {
  WriteAndShowReport(kEliminatedReportName, BuildEliminatedReport(state), state.ui_language,
                     prompter);
}

}  // namespace kombira::files
