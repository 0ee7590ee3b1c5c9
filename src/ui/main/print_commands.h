#pragma once

#include <string>

#include "files/base_xml.h"
#include "platform/prompter.h"
#include "print/bets_document.h"
#include "print/check_document.h"
#include "workflow/working_state.h"

class QWidget;

namespace kombira::ui {

// A PDF of more bets than this runs to hundreds of pages: the user is asked first.
inline constexpr int32_t kLargePrintBets = 100000;

// The print and export commands of the main window's File menu. Each works on the state as shown
// and tells the user through the prompter; none changes the state.
class PrintCommands {
 public:
  PrintCommands(QWidget* parent, platform::Prompter& prompter)
      : m_parent(parent), m_prompter(prompter) {}

  // Qt's print preview of the system (page set-up and printer choice are the dialog's own).
  void PrintBets(const workflow::WorkingState& state, const files::BaseFileState& base);
  // Qt's print preview of the reports (summary, eliminated, guarantees, analysis).
  void PrintReports(const workflow::WorkingState& state, const files::BaseFileState& base);
  // Qt's print preview of a check (the checker window's), with the prizes of a past draw.
  void PrintCheck(print::CheckPrint check, core::UiLanguage language);
  void ExportPdf(const workflow::WorkingState& state, const files::BaseFileState& base);
  // The save dialog's filter says which separator the file gets.
  void ExportCsv(const workflow::WorkingState& state, const files::BaseFileState& base);

 private:
  // False when there are no bets (said so) or the user declined a very long document.
  bool ReadyToPrint(const workflow::WorkingState& state, const print::PrintDocument& document);
  void Preview(const print::PrintDocument& document, const std::string& title);
  void ShowFailure(const files::FileResult& result);

  QWidget* m_parent;
  platform::Prompter& m_prompter;
};

// The proposed file name of an export: the base's name with the export's extension.
std::string ExportName(const files::BaseFileState& base, const std::string& extension);

}  // namespace kombira::ui
