#include "ui/main/file_commands.h"

#include <QFileInfo>
#include <optional>
#include <utility>

#include "files/arn_file.h"
#include "files/reports.h"
#include "ui/common/ui_common.h"
#include "ui/main/calculation_adapter.h"
#include "ui/main/desktop_files.h"

namespace kombira::ui {

FileCommands::FileCommands(platform::Prompter& prompter, workflow::WorkingState& state,
                           files::BaseFileState& base, const files::Settings& settings,
                           MainCalculationUi& calculation, FileCommandsView view)
    : m_prompter(prompter),
      m_state(state),
      m_base(base),
      m_settings(settings),
      m_calculation(calculation),
      m_view(std::move(view)) {}

void FileCommands::OpenBase() {
  // The options of the file arrive as if the user had chosen them.
  if (files::OpenBaseXml(m_state, m_base, m_prompter)) m_view.show_opened_base();
}

void FileCommands::OpenBaseFile(const std::string& path) {
  if (files::OpenBaseXmlFile(path, m_state, m_base, m_prompter)) m_view.show_opened_base();
}

void FileCommands::SaveBase() {
  if (files::SaveBaseXml(m_state, m_base, m_prompter)) m_view.show_file_names();
}

void FileCommands::ImportFromFile() {
  const core::UiLanguage language = m_state.ui_language;
  const std::optional<std::string> path = m_prompter.AskOpenFile(
      ToStd(Tr(language, "Abrir Fichero", "Open File")),
      {{ToStd(Tr(language, "Ficheros de Apuestas (*.TXT)", "Files (*.TXT)")), "*.TXT"},
       {ToStd(Tr(language, "Ficheros de Apuestas (*.ASC)", "Files (*.ASC)")), "*.ASC"},
       {ToStd(Tr(language, "Ficheros de Apuestas (*.ARN)", "Files (*.ARN)")), "*.ARN"},
       // The program's own CSV export imports back.
       {ToStd(Tr(language, "Ficheros CSV (*.CSV)", "CSV files (*.CSV)")), "*.CSV"},
       {ToStd(Tr(language, "Todos los archivos (*.*)", "All Files (*.*)")), "*.*"}});
  if (path) ImportBetsFile(*path);
}

void FileCommands::ImportBetsFile(const std::string& path) {
  // The file is read before anything changes: one that gives no bet (its reader said why) leaves
  // the window as it was, the reduced system of the last calculation included.
  workflow::ImportedFile file = files::ReadImportedFileWithArn(
      m_state, m_calculation, path, m_settings.arn_key_word, m_calculation.Progress());
  if (file.count == 0) return;
  const workflow::BaseMode previous = m_state.base_mode;
  const auto numbers = m_state.number_selected;
  const auto stars = m_state.star_selected;
  const bool saved = m_state.base_saved;
  if (!m_view.switch_mode(workflow::BaseMode::FromFile)) return;
  m_base.imported_path = path;
  m_view.show_file_names();
  const workflow::ImportOutcome outcome =
      workflow::ImportBaseFromFile(m_state, m_calculation, std::move(file),
                                   m_calculation.Progress())
          .outcome;
  if (previous != workflow::BaseMode::FromFile &&
      (outcome == workflow::ImportOutcome::NoBets || outcome == workflow::ImportOutcome::Failed)) {
    // A file whose bets could not be made a base goes back to the previous mode.
    m_base.imported_path.clear();
    m_view.show_file_names();
    m_view.switch_mode(previous);
    m_view.edit_combination([&](workflow::WorkingState& state) {
      state.number_selected = numbers;
      state.star_selected = stars;
    });
    m_state.base_saved = saved;
    return;
  }
  // An import with more than two stars switches the stars to "Secuential".
  m_view.show_imported();
}

void FileCommands::OpenDesktopFile(const QString& path) {
  if (m_state.busy) return;
  const std::string full_path = ToStd(QFileInfo(path).absoluteFilePath());
  switch (KindOfDesktopFile(path)) {
    case DesktopFileKind::BaseXml:
      OpenBaseFile(full_path);
      return;
    case DesktopFileKind::BetsFile:
      ImportBetsFile(full_path);
      return;
    case DesktopFileKind::Unknown:
      break;
  }
  m_prompter.ShowMessage(kBoxTitle, UnknownFileMessage(path, m_state.ui_language),
                         platform::MessageIcon::Error);
}

void FileCommands::SaveArn() {
  files::SaveArnFile(
      m_state, m_prompter, m_settings.arn_key_word, m_base.name,
      [this](bool busy) { m_calculation.SetArnSaving(busy); }, m_calculation.Progress());
}

void FileCommands::ShowSummaryReport() { files::WriteSummaryReport(m_state, m_base, m_prompter); }

void FileCommands::ShowEliminatedReport() { files::WriteEliminatedReport(m_state, m_prompter); }

}  // namespace kombira::ui
