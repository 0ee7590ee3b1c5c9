#include "analysis/guarantee_texts.h"

#include <algorithm>

#include "analysis/text_width.h"
#include "core/binomial.h"
#include "core/message_catalog.h"

namespace kombira::analysis {

using core::Tr;

namespace {

const char* RowText(int row, core::UiLanguage language) {
  static const char* const kSpanish[6] = {"% 0 si ", "% 1 si ", "% 2 si ",
                                          "% 3 si ", "% 4 si ", "% 5 si "};
  static const char* const kEnglish[6] = {"% 0 if ", "% 1 if ", "% 2 if ",
                                          "% 3 if ", "% 4 if ", "% 5 if "};
  return core::IsSpanish(language) ? kSpanish[row] : kEnglish[row];
}

bool ValidRow(int row) { return row >= 0 && row <= 5; }

}  // namespace

bool RowVisible(const GuaranteeTable& table, int row) {
  return ValidRow(row) && row <= std::clamp(table.level, 1, 5);
}

std::string CaseCountText(const GuaranteeTable& table, int row) {
  if (!table.completed || !ValidRow(row)) return {};
  return std::to_string(table.rows[static_cast<std::size_t>(row)].cases);
}

std::string PercentageText(const GuaranteeTable& table, int row, core::UiLanguage language,
                           const core::NumberFormat& format) {
  if (!table.completed || !ValidRow(row)) return {};
  const double percent = CumulativePercentages(table)[static_cast<std::size_t>(row)];
  return core::FixedDecimal(percent, 3, 3, format.decimal_point) + RowText(row, language) +
         std::to_string(table.level);
}

std::string CellText(const GuaranteeTable& table, int row, int hit_level) {
  if (!table.completed || !ValidRow(row) || hit_level < 0 || hit_level > row) return {};
  const HitRow& r = table.rows[static_cast<std::size_t>(row)];
  if (r.cases == 0) return {};
  return std::to_string(r.min[static_cast<std::size_t>(hit_level)]) + "-" +
         std::to_string(r.max[static_cast<std::size_t>(hit_level)]);
}

std::string GuaranteeSummary(const GuaranteeTable& table, core::UiLanguage language,
                             const core::NumberFormat& format) {
  if (!table.completed) return {};
  static const char* const kSpanish[6] = {" de 0",   " de 1, ", " de 2, ",
                                          " de 3, ", " de 4, ", " de 5, "};
  static const char* const kEnglish[6] = {" of 0",   " of 1, ", " of 2, ",
                                          " of 3, ", " of 4, ", " of 5, "};
  const char* const* level_text = core::IsSpanish(language) ? kSpanish : kEnglish;
  std::string text;
  for (int j = 5; j >= 0; --j) {
    if (!RowVisible(table, j)) continue;
    text += PercentageText(table, j, language, format);
    if (table.rows[static_cast<std::size_t>(j)].cases > 0) {
      text += "  ";
      for (int h = j; h >= 0; --h) text += CellText(table, j, h) + level_text[h];
    }
    if (j > 0) text += "\r\n";
  }
  return text;
}

std::string PadText(const std::string& text, int width, char side) {
  const std::size_t length = CharCount(text);
  const auto w = static_cast<std::size_t>(std::max(width, 0));
  if (text.empty() || length > w) return std::string(w, ' ');
  if (side == 'I') return std::string(w - length, ' ') + text;
  return text + std::string(w - length, ' ');
}

std::string GuaranteeReport(const GuaranteeTable& table, core::UiLanguage language,
                            const core::NumberFormat& format) {
  std::string text;
  for (int j = 5; j >= 0; --j) {
    if (!RowVisible(table, j)) continue;
    text += PadText(CaseCountText(table, j), 10, 'D');
    text += PadText(PercentageText(table, j, language, format), 16, 'D');
    text += std::string(static_cast<std::size_t>(13 * (5 - j)), ' ');  // higher levels' columns
    if (table.completed && table.rows[static_cast<std::size_t>(j)].cases > 0) {
      const HitRow& r = table.rows[static_cast<std::size_t>(j)];
      for (int h = j; h >= 0; --h) {
        text += PadText(std::to_string(r.min[static_cast<std::size_t>(h)]), 6, 'I') + "-" +
                PadText(std::to_string(r.max[static_cast<std::size_t>(h)]), 6, 'D');
      }
    }
    text += "\r\n";
  }
  return text;
}

std::string GuaranteeReportFileName(const GuaranteeTable& table) {
  return "KOMBIRA_GARANTIAS_si" + std::to_string(std::clamp(table.level, 1, 5)) + ".txt";
}

std::string GuaranteeLevelItem(int index, core::UiLanguage language) {
  if (index == kAllLevels) return Tr(language, "Todas", "All");
  return Tr(language, "si ", "if ") + std::to_string(index) +
         Tr(language, " Aciertos", " Successes");
}

std::string GuaranteeTitle(GuaranteeMode mode, std::optional<int64_t> size,
                           core::UiLanguage language, const core::NumberFormat& format) {
  std::string title;
  switch (mode) {
    case GuaranteeMode::Total:
      title = Tr(language, "Garantías sobre el SISTEMA TOTAL", "Guarantees over TOTAL SYSTEM");
      break;
    case GuaranteeMode::Imported:
      title = Tr(language, "Garantías sobre el SISTEMA IMPORTADO", "Guarantees over IMPORT SYSTEM");
      break;
    case GuaranteeMode::Filtered:
      title =
          Tr(language, "Garantías sobre el SISTEMA CONDICIONADO", "Guarantees over FILTER SYSTEM");
      break;
  }
  if (size) {
    title += " (" + core::CountText(format, *size) + Tr(language, " Apuestas", " Tickets") + ")";
  }
  return title;
}

std::array<std::string, 3> GuaranteeTitles(const workflow::WorkingState& state,
                                           core::UiLanguage language,
                                           const core::NumberFormat& format) {
  const auto total =
      static_cast<int64_t>(core::BinomialCount(static_cast<int>(state.selected_numbers.size()), 5));
  std::optional<int64_t> imported;
  if (state.base_mode == workflow::BaseMode::FromFile) imported = state.imported_count;
  return {GuaranteeTitle(GuaranteeMode::Total, total, language, format),
          GuaranteeTitle(GuaranteeMode::Imported, imported, language, format),
          GuaranteeTitle(GuaranteeMode::Filtered, state.counts.filtered_bets, language, format)};
}

std::string CurrentBetsText(int64_t bets, core::UiLanguage language,
                            const core::NumberFormat& format) {
  return Tr(language, "Apuestas actuales : ", "Current tickets : ") + core::CountText(format, bets);
}

std::string GuaranteeStoppedText(core::UiLanguage language) {
  return Tr(language, "Proceso de cálculo de porcentajes/garantías detenido",
            "Process of calculation of guarantees and percentages stopped");
}

std::string GuaranteeShortfallText(const GuaranteeTable& table, int promised_level,
                                   core::UiLanguage language, const core::NumberFormat& format) {
  if (!table.completed || table.case_count == 0 || promised_level < 1 || promised_level > 5)
    return {};
  int32_t kept = 0;
  for (int j = promised_level; j <= 5; ++j) kept += table.rows[static_cast<std::size_t>(j)].cases;
  if (kept == table.case_count) return {};
  const double percent = static_cast<double>(kept) * 100.0 / table.case_count;
  return std::to_string(promised_level) + Tr(language, " si ", " if ") +
         std::to_string(table.level) + Tr(language, " no garantizado: ", " not guaranteed: ") +
         core::FixedDecimal(percent, 1, 1, format.decimal_point) + " %";
}

std::vector<ReportFile> GuaranteeReportFiles(const GuaranteeRun& run, core::UiLanguage language,
                                             const core::NumberFormat& format) {
  std::vector<ReportFile> files;
  for (const GuaranteeTable& table : run.tables) {
    files.push_back({GuaranteeReportFileName(table), GuaranteeReport(table, language, format)});
  }
  return files;
}

}  // namespace kombira::analysis
