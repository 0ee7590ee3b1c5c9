#pragma once

#include <QLocale>
#include <cstdint>
#include <string>

#include "core/universe.h"
#include "files/base_xml.h"
#include "files/file_result.h"
#include "files/file_writer.h"
#include "platform/prompter.h"
#include "workflow/working_state.h"

namespace kombira::files {

inline constexpr char kSummaryReportName[] = "KOMBIRA_INFORME.txt";
inline constexpr char kEliminatedReportName[] = "KOMBIRA_RESUMEN.txt";
// The maker's web site, named on the summary.
inline constexpr char kMakerWebAddress[] = "www.kombiramax.es";

// Writes a report into the program directory: `text` followed by one CR LF, as every report
// ends. `name` is a plain file name such as "KOMBIRA_ANALISIS.txt"; a name with folders in it is
// refused.
FileResult WriteReportFile(const std::string& name, const std::string& text,
                           core::UiLanguage language = core::kSpanish);

// Writes a report and opens it in the text editor; on any failure shows kTextEditorFailed, " (",
// the description and ")" in an error box. Returns true when the editor was started.
bool WriteAndShowReport(const std::string& name, const std::string& text, core::UiLanguage language,
                        platform::Prompter& prompter);

// An amount grouped by thousands like platform::FormatCount with exactly two decimals ("1.234,50").
std::string FormatAmount(double value, const QLocale& locale = QLocale());

// The report texts, every line ended by CR LF, in the state's language.
std::string BuildSummaryReport(const workflow::WorkingState& state, const BaseFileState& base,
                               const QLocale& locale = QLocale());
std::string BuildEliminatedReport(const workflow::WorkingState& state,
                                  const QLocale& locale = QLocale());

enum class ReportKind { Summary, Eliminated };

// Builds and writes one of the two reports into the program directory without opening it
// (for scripts); the result names the file.
FileResult WriteReport(ReportKind kind, const workflow::WorkingState& state,
                       const BaseFileState& base);

// The two buttons of the main window: build, write, open in the text editor.
void WriteSummaryReport(const workflow::WorkingState& state, const BaseFileState& base,
                        platform::Prompter& prompter);
void WriteEliminatedReport(const workflow::WorkingState& state, platform::Prompter& prompter);

}  // namespace kombira::files
