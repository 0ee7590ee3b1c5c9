#pragma once

// The texts of a guarantee measurement: table cells, the summary, the report files and the
// window's titles.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/guarantees.h"
#include "core/number_format.h"
#include "core/universe.h"
#include "workflow/working_state.h"

namespace kombira::analysis {

// Rows level..0 are shown (all six for level 5).
bool RowVisible(const GuaranteeTable& table, int row);

// Table texts; all empty for a table that was not completed.
std::string CaseCountText(const GuaranteeTable& table, int row);
// "087.500% 4 si 5": the cumulative percentage, the row and the level.
std::string PercentageText(const GuaranteeTable& table, int row, core::UiLanguage language,
                           const core::NumberFormat& format);
// "0-3": smallest and largest bets sharing hit_level numbers; empty for rows without cases.
std::string CellText(const GuaranteeTable& table, int row, int hit_level);

// The copy-and-paste summary of the visible rows (CR LF between lines, none after row 0).
std::string GuaranteeSummary(const GuaranteeTable& table, core::UiLanguage language,
                             const core::NumberFormat& format);

// Width spaces when the text is empty or too long; else 'D' pads on the right, 'I' on the left.
std::string PadText(const std::string& text, int width, char side);

// The text of a guarantees report, every row line ended by CR LF. The report writer adds the one
// more line end that closes the file.
std::string GuaranteeReport(const GuaranteeTable& table, core::UiLanguage language,
                            const core::NumberFormat& format);
// "KOMBIRA_GARANTIAS_si" + top visible row + ".txt".
std::string GuaranteeReportFileName(const GuaranteeTable& table);

// Window texts built from data.
std::string GuaranteeLevelItem(int index, core::UiLanguage language);  // "Todas", "si 3 Aciertos"
// Title of a mode, with " (" + size + " Apuestas)" when a size is given.
std::string GuaranteeTitle(GuaranteeMode mode, std::optional<int64_t> size,
                           core::UiLanguage language, const core::NumberFormat& format);
// The three titles for the current state (the imported one bare unless the base is from a file).
std::array<std::string, 3> GuaranteeTitles(const workflow::WorkingState& state,
                                           core::UiLanguage language,
                                           const core::NumberFormat& format);
std::string CurrentBetsText(int64_t bets, core::UiLanguage language,
                            const core::NumberFormat& format);
std::string GuaranteeStoppedText(core::UiLanguage language);

// "4 si 5 no garantizado: 32,8 %" ("4 if 5 not guaranteed: 32.8 %"): the share of the filtered
// bets, as draws, that some reduced bet still hits at the promised level. Empty when every case
// keeps the promise, when there is none, or when the table was not completed.
std::string GuaranteeShortfallText(const GuaranteeTable& table, int promised_level,
                                   core::UiLanguage language, const core::NumberFormat& format);

struct ReportFile {
  std::string name;  // file name inside the program directory
  std::string text;  // as GuaranteeReport gives it
};
// The report files of a run: one per table ("Todas" gives si1..si5).
std::vector<ReportFile> GuaranteeReportFiles(const GuaranteeRun& run, core::UiLanguage language,
                                             const core::NumberFormat& format);

}  // namespace kombira::analysis
