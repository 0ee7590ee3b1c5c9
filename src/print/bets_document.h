#pragma once

#include <QLocale>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/guarantees.h"
#include "core/bet_matrix.h"
#include "core/progress.h"
#include "core/universe.h"
#include "files/base_xml.h"
#include "files/file_result.h"
#include "workflow/working_state.h"

namespace kombira::print {

// A table of text cells under a row of column names; `numeric` columns are right-aligned. A rule
// is drawn under the names and after row `rule_after` (0-based; -1 for none).
struct DocumentTable {
  std::vector<std::string> columns;
  std::vector<bool> numeric;
  std::vector<std::vector<std::string>> rows;
  int rule_after = -1;
};

// One titled block of text lines (the lines keep their own spacing: report grids stay aligned),
// then an optional table.
struct DocumentSection {
  std::string heading;
  std::vector<std::string> lines;
  DocumentTable table;
};

// Rows 1..count of a store of 7-cell bets, read in place: a printed system is never copied.
struct BetTable {
  const core::BetMatrix* bets = nullptr;
  int32_t count = 0;
};

// What is printed, independent of paper and renderer: a title and date on every page, the
// sections, then the bets numbered in store order.
struct PrintDocument {
  std::string title;
  std::string date;
  std::vector<DocumentSection> sections;
  std::string bets_heading;
  BetTable bets;
  core::UiLanguage language = core::kSpanish;
};

// The bets the bets list shows: every row of the reduced system once a calculation produced it.
BetTable CurrentBetTable(const workflow::WorkingState& state);

// The document of the current system: the combination, the filters in use with what each
// eliminated, the reduction (with the guarantee `measured` reached, when given), the counts and
// prices, then the bets. `date` is shown as given.
PrintDocument BuildBetsDocument(const workflow::WorkingState& state,
                                const files::BaseFileState& base, const std::string& date,
                                const QLocale& locale,
                                const std::optional<analysis::GuaranteeTable>& measured);

// The guarantee the current bets reach over every draw of the selected numbers, at the level the
// reduction type aims for; nothing when there are no bets to measure.
std::optional<analysis::GuaranteeTable> MeasureReachedGuarantee(
    const workflow::WorkingState& state);

// A text report (CR LF or LF lines) as a document of one section and no bets.
PrintDocument BuildReportDocument(const std::string& title, const std::string& report_text,
                                  const std::string& date, core::UiLanguage language);
// Adds a report as one more section.
void AddReportSection(PrintDocument& document, const std::string& heading,
                      const std::string& report_text);

// The reports of the current state on paper: the summary and the eliminated bets, and once there
// are bets, the guarantees over every draw of the selected numbers (measured up to
// kReportMeasureLimit bets) and the frequency analysis.
inline constexpr int32_t kReportMeasureLimit = 100000;
PrintDocument BuildReportsDocument(const workflow::WorkingState& state,
                                   const files::BaseFileState& base, const std::string& date,
                                   const QLocale& locale);

// The name a document gives its base: the file name, or "Base sin guardar" / "Unsaved base" in
// the document's language while the base has never been saved or opened.
std::string BaseNameText(const files::BaseFileState& base, core::UiLanguage language);

// Takes the next piece of a written document; false when it could not be written.
using ByteSink = std::function<bool(std::string_view bytes)>;
// Writes the file at `path` through `write`, which streams it into the sink it is given: the file
// replaces an earlier one only once complete; a failed piece gives the writer's reason (a full
// disk ...), and `write` giving false on its own (stopped) writes nothing and says so.
files::FileResult WriteFileThrough(const std::string& path, core::UiLanguage language,
                                   const std::function<bool(const ByteSink&)>& write);

// The date of today in the locale's short form.
std::string TodayText(const QLocale& locale);

// One printed bet: "  12. 01 02 03 04 05 + 06 07", its number right-aligned to `number_width`
// digits (a star 0 is left out).
std::string BetCellText(const core::BetMatrix& bets, int32_t row, int number_width);
// Digits of the largest bet number of the table (at least 1).
int BetNumberWidth(const BetTable& table);

// "1 / N".
std::string PageNumberText(int page, int pages);

enum class LineStyle { Heading, Text, Blank, TableHeader, TableRow };
struct DocumentLine {
  std::string text;
  LineStyle style = LineStyle::Text;
  // Table lines: the table (owned by the document) and the row (-1 for the column names).
  const DocumentTable* table = nullptr;
  int row = -1;
};

// The text before the bets as printed lines: each section's heading, its lines, its table and a
// blank line, then the bets heading when there are bets.
std::vector<DocumentLine> TextLines(const PrintDocument& document);

// How many lines of one height fit on a page below the running title, and how many bet columns
// fit across it; the renderer measures them for its paper and fonts.
struct PageGrid {
  int lines_per_page = 1;
  int bet_columns = 1;
};

// What one page holds: a run of text lines, then bets filled column by column in `bet_rows`
// rows starting at line `bet_top_line`.
struct PageContent {
  int first_text_line = 0;
  int text_lines = 0;
  int32_t first_bet = 0;  // 1-based; 0 when the page holds no bets
  int32_t bet_count = 0;
  int bet_rows = 0;
  int bet_top_line = 0;
};

// The pages of a document: text first, bets from the first free line on. Page arithmetic only,
// so the pages of the largest system are counted without laying them out.
class PagePlan {
 public:
  PagePlan(int text_lines, int32_t bets, PageGrid grid);

  int PageCount() const;
  PageContent Page(int index) const;  // 0-based

 private:
  int m_text_lines;
  int32_t m_bets;
  PageGrid m_grid;
  int m_text_pages;           // pages holding text
  int m_rows_after_text;      // free lines on the last text page
  int64_t m_first_page_bets;  // bets on the last text page
};

}  // namespace kombira::print
