#pragma once

#include <QString>
#include <functional>
#include <string>

#include "files/base_xml.h"
#include "files/settings.h"
#include "platform/prompter.h"
#include "workflow/working_state.h"

namespace kombira::ui {

class MainCalculationUi;

// What the file commands ask of the main window once a file changed the working state.
struct FileCommandsView {
  // A base was opened: every panel shows the state again, options included.
  std::function<void()> show_opened_base;
  // The base and imported file names changed.
  std::function<void()> show_file_names;
  // Switching the base option; false when the user kept the current mode.
  std::function<bool(workflow::BaseMode)> switch_mode;
  // An import ended: options, grids and counts show what it left.
  std::function<void()> show_imported;
  // Changes the picked numbers and stars as the grids' own edits do.
  std::function<void(const std::function<void(workflow::WorkingState&)>&)> edit_combination;
};

// The main window's file commands: XML bases, imported bets files, ARN files, the reports and
// the files the desktop hands over. They change the working state and the base file's state and
// tell the window what to show again.
class FileCommands {
 public:
  FileCommands(platform::Prompter& prompter, workflow::WorkingState& state,
               files::BaseFileState& base, const files::Settings& settings,
               MainCalculationUi& calculation, FileCommandsView view);

  void OpenBase();
  void SaveBase();
  void ImportFromFile();
  void SaveArn();
  void ShowSummaryReport();
  void ShowEliminatedReport();
  // The flows of "Abrir Base en XML" and of the import button without their file dialog.
  void OpenBaseFile(const std::string& path);
  void ImportBetsFile(const std::string& path);  // switches to the imported base first
  // A file from the desktop (the command line, a drop): a base is opened, a bets file imported.
  void OpenDesktopFile(const QString& path);

 private:
  platform::Prompter& m_prompter;
  workflow::WorkingState& m_state;
  files::BaseFileState& m_base;
  const files::Settings& m_settings;
  MainCalculationUi& m_calculation;
  FileCommandsView m_view;
};

}  // namespace kombira::ui
