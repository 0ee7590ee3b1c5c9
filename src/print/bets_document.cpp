#include "print/bets_document.h"

#include <QDate>
#include <algorithm>
#include <cstdio>

#include "analysis/frequency.h"
#include "analysis/guarantee_texts.h"
#include "core/message_catalog.h"
#include "core/number_format.h"
#include "files/file_writer.h"
#include "files/reports.h"
#include "filters/filter_set.h"
#include "filters/filter_texts.h"
#include "platform/display_locale.h"
#include "reduction/reduction_options.h"
#include "workflow/bets_file.h"
#include "workflow/combination.h"

namespace kombira::print {

namespace {

using core::Tr;

std::string TwoDigitList(const std::vector<uint8_t>& values) {
  std::string text;
  for (const uint8_t value : values) {
    char cell[4];
    std::snprintf(cell, sizeof cell, "%02d", value);
    if (!text.empty()) text += ' ';
    text += cell;
  }
  return text.empty() ? "-" : text;
}

std::vector<uint8_t> SelectedNumbers(const workflow::WorkingState& state) {
  std::vector<uint8_t> numbers;
  for (int n = 1; n <= core::kMaxNumber; ++n)
    if (state.number_selected[static_cast<std::size_t>(n)]) numbers.push_back(uint8_t(n));
  return numbers;
}

// "1.234 x 66 = 81.444"
std::string Product(int64_t count, int64_t factor, const QLocale& locale) {
  return platform::FormatCount(count, locale) + " x " + std::to_string(factor) + " = " +
         platform::FormatCount(count * factor, locale);
}

// The window's filter captions keep the label markup "&&" for an ampersand.
std::string PlainFilterName(int filter, core::UiLanguage language) {
  std::string name = filters::FilterName(filter, language);
  for (std::size_t at = name.find("&&"); at != std::string::npos; at = name.find("&&", at + 1))
    name.erase(at, 1);
  return name;
}

DocumentSection CombinationSection(const workflow::WorkingState& state,
                                   const files::BaseFileState& base) {
  const core::UiLanguage lang = state.ui_language;
  DocumentSection section{Tr(lang, "COMBINACIÓN", "COMBINATION"), {}, {}};
  section.lines.push_back(Tr(lang, "Nombre: ", "Name: ") + BaseNameText(base, lang));
  section.lines.push_back(workflow::CombinationCaption(state));
  section.lines.push_back(Tr(lang, "Números: ", "Numbers: ") +
                          TwoDigitList(SelectedNumbers(state)));
  section.lines.push_back(Tr(lang, "Estrellas: ", "Stars: ") +
                          TwoDigitList(workflow::SelectedStars(state)));
  if (state.base_mode == workflow::BaseMode::FromFile) {
    section.lines.push_back(Tr(lang, "Base desde fichero: ", "Base from file: ") +
                            base.imported_path);
  }
  return section;
}

DocumentSection FiltersSection(const workflow::WorkingState& state, const QLocale& locale) {
  const core::UiLanguage lang = state.ui_language;
  DocumentSection section{
      Tr(lang, "FILTROS EN USO (apuestas eliminadas)", "FILTERS IN USE (eliminated tickets)"),
      {},
      {}};
  for (int f = 1; f <= filters::kFilterCount; ++f) {
    const auto index = static_cast<std::size_t>(f - 1);
    if (state.filters.active[index] == 0) continue;
    section.lines.push_back(
        PlainFilterName(f, lang) + ": " +
        Product(state.eliminated_by_filter[index], state.counts.star_factor, locale));
  }
  if (section.lines.empty()) section.lines.push_back(Tr(lang, "Ninguno", "None"));
  return section;
}

// "87,500 % 4 si 5": the window's row without the fixed pattern's leading zeros, which read
// oddly on paper ("087,500%").
std::string ReachedText(const analysis::GuaranteeTable& table, int row, core::UiLanguage lang,
                        const core::NumberFormat& format) {
  const double percent = analysis::CumulativePercentages(table)[static_cast<std::size_t>(row)];
  return core::FixedDecimal(percent, 3, 1, format.decimal_point) + " % " + std::to_string(row) +
         Tr(lang, " si ", " if ") + std::to_string(table.level);
}

// The level a reduction type aims for: "4 (n-1)" keeps a 4 whenever the draw is among the bets.
int TargetLevel(int reduction_type) { return 5 - std::clamp(reduction_type, 0, 3); }

DocumentSection ReductionSection(const workflow::WorkingState& state, const QLocale& locale,
                                 const std::optional<analysis::GuaranteeTable>& measured) {
  const core::UiLanguage lang = state.ui_language;
  const reduction::ReductionOptions& options = state.reduction;
  DocumentSection section{Tr(lang, "REDUCCIÓN", "REDUCTION"), {}, {}};
  section.lines.push_back(std::string(Tr(lang, "Tipo: ", "Type: ")) +
                          reduction::ReductionTypeText(options.reduction_type));
  section.lines.push_back(std::string(Tr(lang, "Método: ", "Method: ")) +
                          reduction::ReductionMethodText(options.reduction_method));
  const bool own_stars =
      state.base_mode == workflow::BaseMode::FromFile && options.keep_imported_stars;
  section.lines.push_back(
      std::string(Tr(lang, "Estrellas: ", "Stars: ")) +
      (own_stars ? Tr(lang, "las de cada apuesta importada", "each imported ticket's own")
                 : std::string(reduction::StarModeText(options.star_mode))));
  if (options.target_mode == reduction::TargetMode::Percentage) {
    section.lines.push_back(Tr(lang, "Objetivo: ", "Target: ") + options.target_percent_text +
                            " %");
  } else {
    section.lines.push_back(Tr(lang, "Apuestas pedidas: ", "Tickets asked for: ") +
                            options.requested_bets_text);
  }
  if (state.completed_cycles > 0) {
    section.lines.push_back(
        Tr(lang, "Ciclos: ", "Cycles: ") + std::to_string(state.completed_cycles) +
        Tr(lang, " (mejor ciclo ", " (best cycle ") + std::to_string(state.best_cycle) + ")");
  }
  if (state.compacted_from > 0) {
    section.lines.push_back(Tr(lang, "Compactación: de ", "Compaction: from ") +
                            platform::FormatCount(state.compacted_from, locale) +
                            Tr(lang, " a ", " to ") +
                            platform::FormatCount(state.counts.reduced_bets, locale));
  } else {
    section.lines.push_back(Tr(lang, "Compactación: no", "Compaction: no"));
  }
  if (measured && measured->completed) {
    const core::NumberFormat format = platform::LocaleNumberFormat(locale);
    std::string reached;
    for (int row = 5; row >= TargetLevel(options.reduction_type); --row) {
      if (!reached.empty()) reached += "; ";
      reached += ReachedText(*measured, row, lang, format);
    }
    section.lines.push_back(Tr(lang, "Garantía medida: ", "Guarantee measured: ") + reached);
  }
  return section;
}

DocumentSection CountsSection(const workflow::WorkingState& state, const QLocale& locale) {
  const core::UiLanguage lang = state.ui_language;
  const workflow::CountsPanel& counts = state.counts;
  DocumentSection section{Tr(lang, "APUESTAS Y PRECIOS", "TICKETS AND PRICES"), {}, {}};
  const struct {
    const char* es;
    const char* en;
    int32_t count;
  } rows[] = {{"Iniciales: ", "Initial: ", counts.initial_bets},
              {"Condicionadas: ", "Filtered: ", counts.filtered_bets},
              {"En reducción: ", "Covered: ", counts.reduced_bets}};
  for (const auto& row : rows) {
    const int64_t total = int64_t{row.count} * counts.star_factor;
    section.lines.push_back(
        Tr(lang, row.es, row.en) + Product(row.count, counts.star_factor, locale) + " - " +
        files::FormatAmount(static_cast<double>(total) * state.bet_price, locale) + " Euros");
  }
  section.lines.push_back(Tr(lang, "Precio de la apuesta: ", "Ticket price: ") +
                          files::FormatAmount(state.bet_price, locale) + " Euros");
  return section;
}

}  // namespace

std::string BaseNameText(const files::BaseFileState& base, core::UiLanguage language) {
  // The window's box keeps its Spanish placeholder in both languages; paper speaks the
  // document's.
  if (base.path.empty() && base.name == files::kUnsavedBaseName)
    return Tr(language, "Base sin guardar", "Unsaved base");
  return base.name;
}

BetTable CurrentBetTable(const workflow::WorkingState& state) {
  if (state.counts.reduced_bets <= 0 || state.reduced_system.CellCount() != core::kCellsPerBet)
    return {};
  return {&state.reduced_system, state.reduced_system.RowCount()};
}

PrintDocument BuildBetsDocument(const workflow::WorkingState& state,
                                const files::BaseFileState& base, const std::string& date,
                                const QLocale& locale,
                                const std::optional<analysis::GuaranteeTable>& measured) {
  const core::UiLanguage lang = state.ui_language;
  PrintDocument document;
  document.language = lang;
  document.title = "KOMBIRAMAX - " + BaseNameText(base, lang);
  document.date = date;
  document.sections.push_back(CombinationSection(state, base));
  document.sections.push_back(FiltersSection(state, locale));
  document.sections.push_back(ReductionSection(state, locale, measured));
  document.sections.push_back(CountsSection(state, locale));
  document.bets = CurrentBetTable(state);
  document.bets_heading = Tr(lang, "APUESTAS (", "TICKETS (") +
                          platform::FormatCount(document.bets.count, locale) + ")";
  return document;
}

std::optional<analysis::GuaranteeTable> MeasureReachedGuarantee(
    const workflow::WorkingState& state) {
  if (CurrentBetTable(state).count == 0) return std::nullopt;
  // The reduction covers the filtered system: its bets are the draws the guarantee is about.
  const analysis::GuaranteeRun run =
      analysis::RunGuarantees(state, analysis::GuaranteeMode::Filtered, 5);
  if (!run.Ok() || !run.Shown().completed) return std::nullopt;
  return run.Shown();
}

PrintDocument BuildReportDocument(const std::string& title, const std::string& report_text,
                                  const std::string& date, core::UiLanguage language) {
  PrintDocument document;
  document.language = language;
  document.title = "KOMBIRAMAX - " + title;
  document.date = date;
  AddReportSection(document, title, report_text);
  return document;
}

void AddReportSection(PrintDocument& document, const std::string& heading,
                      const std::string& report_text) {
  DocumentSection section{heading, {}, {}};
  for (const std::string_view line : workflow::SplitLines(report_text, report_text.size() + 1))
    section.lines.emplace_back(line);
  // The report's closing line end leaves no empty last line on paper.
  while (!section.lines.empty() && section.lines.back().empty()) section.lines.pop_back();
  document.sections.push_back(std::move(section));
}

PrintDocument BuildReportsDocument(const workflow::WorkingState& state,
                                   const files::BaseFileState& base, const std::string& date,
                                   const QLocale& locale) {
  const core::UiLanguage lang = state.ui_language;
  PrintDocument document;
  document.language = lang;
  document.title =
      Tr(lang, "KOMBIRAMAX - Informes - ", "KOMBIRAMAX - Reports - ") + BaseNameText(base, lang);
  document.date = date;
  AddReportSection(document, Tr(lang, "RESUMEN DE FILTROS", "SUMMARY OF FILTERS"),
                   files::BuildSummaryReport(state, base, locale));
  AddReportSection(document, Tr(lang, "APUESTAS ELIMINADAS", "ELIMINATED TICKETS"),
                   files::BuildEliminatedReport(state, locale));
  if (CurrentBetTable(state).count == 0) return document;
  const core::NumberFormat format = platform::LocaleNumberFormat(locale);
  const std::string guarantees = Tr(lang, "GARANTÍAS", "GUARANTEES");
  if (CurrentBetTable(state).count > kReportMeasureLimit) {
    // Measuring millions of bets takes minutes: the guarantees window does it with a stop button.
    AddReportSection(document, guarantees,
                     Tr(lang, "Más de 100.000 apuestas: mida las garantías en su ventana.",
                        "More than 100,000 tickets: measure the guarantees in their window."));
  } else if (const analysis::GuaranteeRun run =
                 analysis::RunGuarantees(state, analysis::GuaranteeMode::Total, 5);
             run.Ok()) {
    AddReportSection(document, guarantees, analysis::GuaranteeReport(run.Shown(), lang, format));
  }
  const analysis::FrequencyTallies tallies = analysis::TallyFrequencies(state);
  const auto display = analysis::TallyDisplay::Counts;
  AddReportSection(document, Tr(lang, "ANÁLISIS", "ANALYSIS"),
                   analysis::FrequencyReport(analysis::NumberTexts(tallies, display, format),
                                             analysis::StarTexts(tallies, display, format), lang));
  return document;
}

namespace {

// The outcome of a write stopped on the way: nothing written, and why.
files::FileResult StoppedWrite(const std::string& path, core::UiLanguage language) {
  files::FileResult result;
  result.path = path;
  result.reason =
      path + ": " + Tr(language, "se detuvo antes de terminar", "stopped before it was finished");
  result.message = Tr(language, "no se pudo escribir ", "could not write ") + result.reason;
  return result;
}

}  // namespace

files::FileResult WriteFileThrough(const std::string& path, core::UiLanguage language,
                                   const std::function<bool(const ByteSink&)>& write) {
  files::AtomicFileWriter file(path, language);
  const bool written = write([&file](std::string_view bytes) { return file.Write(bytes); });
  if (written || !file.Ok()) return file.Commit();
  return StoppedWrite(path, language);
}

std::string TodayText(const QLocale& locale) {
  return locale.toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
}

std::string BetCellText(const core::BetMatrix& bets, int32_t row, int number_width) {
  const uint8_t* cells = bets.Row(row);
  char text[64];
  int length = std::snprintf(text, sizeof text, "%*d. %02d %02d %02d %02d %02d", number_width, row,
                             cells[0], cells[1], cells[2], cells[3], cells[4]);
  const char* joint = " + ";
  for (int star = 5; star < 7; ++star) {
    if (cells[star] == 0) continue;
    length += std::snprintf(text + length, sizeof text - std::size_t(length), "%s%02d", joint,
                            cells[star]);
    joint = " ";
  }
  return std::string(text, static_cast<std::size_t>(length));
}

int BetNumberWidth(const BetTable& table) {
  return static_cast<int>(std::to_string(std::max(table.count, 1)).size());
}

std::string PageNumberText(int page, int pages) {
  return std::to_string(page) + " / " + std::to_string(pages);
}

std::vector<DocumentLine> TextLines(const PrintDocument& document) {
  std::vector<DocumentLine> lines;
  for (const DocumentSection& section : document.sections) {
    lines.push_back({section.heading, LineStyle::Heading});
    for (const std::string& line : section.lines) {
      lines.push_back({line, line.empty() ? LineStyle::Blank : LineStyle::Text});
    }
    const DocumentTable& table = section.table;
    if (!table.columns.empty()) {
      lines.push_back({{}, LineStyle::TableHeader, &table, -1});
      for (int row = 0; row < static_cast<int>(table.rows.size()); ++row)
        lines.push_back({{}, LineStyle::TableRow, &table, row});
    }
    lines.push_back({{}, LineStyle::Blank});
  }
  if (document.bets.count > 0) lines.push_back({document.bets_heading, LineStyle::Heading});
  return lines;
}

PagePlan::PagePlan(int text_lines, int32_t bets, PageGrid grid)
    : m_text_lines(std::max(text_lines, 0)), m_bets(std::max(bets, 0)), m_grid(grid) {
  m_grid.lines_per_page = std::max(m_grid.lines_per_page, 1);
  m_grid.bet_columns = std::max(m_grid.bet_columns, 1);
  const int lines = m_grid.lines_per_page;
  m_text_pages = (m_text_lines + lines - 1) / lines;
  m_rows_after_text = m_text_pages == 0 ? 0 : m_text_pages * lines - m_text_lines;
  m_first_page_bets = std::min<int64_t>(int64_t{m_rows_after_text} * m_grid.bet_columns, m_bets);
}

int PagePlan::PageCount() const {
  const int64_t per_page = int64_t{m_grid.lines_per_page} * m_grid.bet_columns;
  const int64_t rest = m_bets - m_first_page_bets;
  const int64_t pages = m_text_pages + (rest + per_page - 1) / per_page;
  return static_cast<int>(std::max<int64_t>(pages, 1));
}

PageContent PagePlan::Page(int index) const {
  PageContent page;
  const int lines = m_grid.lines_per_page;
  const int columns = m_grid.bet_columns;
  int64_t first_bet = 1;
  int64_t capacity_rows = lines;
  if (index < m_text_pages) {
    page.first_text_line = index * lines;
    page.text_lines = std::min(lines, m_text_lines - page.first_text_line);
    if (index < m_text_pages - 1) return page;
    capacity_rows = m_rows_after_text;
    page.bet_top_line = page.text_lines;
  } else {
    page.first_text_line = m_text_lines;
    const int64_t per_page = int64_t{lines} * columns;
    first_bet = 1 + m_first_page_bets + (index - m_text_pages) * per_page;
  }
  const int64_t count = std::clamp<int64_t>(m_bets - first_bet + 1, 0, capacity_rows * columns);
  if (count == 0) return page;
  page.first_bet = static_cast<int32_t>(first_bet);
  page.bet_count = static_cast<int32_t>(count);
  // A page that is not full keeps its columns short instead of leaving the last ones empty.
  page.bet_rows = static_cast<int>((count + columns - 1) / columns);
  return page;
}

}  // namespace kombira::print
