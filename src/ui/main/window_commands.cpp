#include "ui/main/window_commands.h"

#include <string>

#include "core/message_catalog.h"
#include "ui/analysis/analysis_window.h"
#include "ui/analysis/checker_window.h"
#include "ui/analysis/draws_window.h"
#include "ui/analysis/guarantees_window.h"
#include "ui/common/ui_common.h"
#include "ui/help/about_dialog.h"
#include "ui/help/help_document.h"
#include "ui/main/calculation_adapter.h"
#include "ui/portal/portal_window.h"
#include "ui/settings/price_dialog.h"
#include "ui/settings/receptor_dialog.h"

namespace kombira::ui {

bool WindowCommands::RequireBets() {
  if (m_state.counts.reduced_bets != 0) return true;
  m_prompter.ShowMessage(kBoxTitle,
                         core::Message(core::MessageId::kNoBetsGenerated, m_state.ui_language),
                         platform::MessageIcon::Error);
  return false;
}

void WindowCommands::ShowGuarantees() {
  if (RequireBets()) ShowGuaranteesWindow(m_prompter, m_state, m_parent);
}

void WindowCommands::ShowAnalysis() {
  if (RequireBets()) ShowAnalysisWindow(m_prompter, m_state, m_parent);
}

// The checker also works without generated bets (it then checks a file), so it asks nothing.
void WindowCommands::ShowChecker() { ShowCheckerWindow(m_prompter, m_state, m_parent); }

// The past draws need no bets: the back-test says so itself when there are none.
void WindowCommands::ShowDraws() { ShowDrawsWindow(m_prompter, m_state, m_parent); }

void WindowCommands::ShowSealing() {
  ShowSealingWindow(m_prompter, m_state, m_settings.portal_server, m_parent);
}

void WindowCommands::OpenHelp() {
  const core::UiLanguage language = m_state.ui_language;
  const std::string path = FindHelpDocument(language);
  if (path.empty()) {
    m_prompter.ShowMessage(kBoxTitle, core::Message(core::MessageId::kHelpFileMissing, language),
                           platform::MessageIcon::Error);
  } else if (!m_prompter.OpenWithDesktop(path)) {
    // The manual is there: what is missing is a program that opens PDF files.
    m_prompter.ShowMessage(
        kBoxTitle,
        ToStd(Tr(language, "No hay ningún programa que abra ficheros PDF para mostrar el manual ",
                 "No program that opens PDF files is installed to show the manual ")) +
            path,
        platform::MessageIcon::Error);
  }
}

void WindowCommands::OpenMakerWeb() { m_prompter.OpenWithDesktop(kMakerWebAddress); }

void WindowCommands::ShowAbout() {
  AboutDialog about(m_prompter, m_state.ui_language, m_parent);
  about.exec();
}

void WindowCommands::ShowAuthor() {
  AuthorDialog author(m_parent);
  author.exec();
}

void WindowCommands::ChangeBetPrice() {
  PriceDialog dialog(m_state.ui_language, m_state.bet_price, m_parent);
  dialog.exec();
  m_state.bet_price = dialog.Price();
  // Only the cost tool tips change; the counts stay as they are.
  m_calculation.ShowCounts(m_state.counts);
  SaveSettingsNow({.price = true});
}

void WindowCommands::ChangeReceptorCode() {
  ReceptorDialog dialog(m_prompter, m_state.ui_language, ToQString(m_state.receptor_code),
                        m_parent);
  if (dialog.exec() != QDialog::Accepted) return;
  m_state.receptor_code = ToStd(dialog.Code());
  SaveSettingsNow({.receptor = true});
}

// Failures are silent: the settings stay in memory for this run.
void WindowCommands::SaveSettingsNow(files::SettingsKeys keys) {
  files::SaveSettings(m_state, m_settings, keys);
}

}  // namespace kombira::ui
