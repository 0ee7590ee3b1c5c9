#pragma once

#include "files/settings.h"
#include "platform/prompter.h"
#include "workflow/working_state.h"

class QWidget;

namespace kombira::ui {

class MainCalculationUi;

// The main window's commands that open the program's other windows and dialogs: guarantees,
// analysis, checker, past draws, sealing, help, about, credits, bet price and receptor code.
// Each is owned by the main window (`parent`) and reads or keeps the working state and settings.
class WindowCommands {
 public:
  WindowCommands(QWidget* parent, platform::Prompter& prompter, workflow::WorkingState& state,
                 files::Settings& settings, MainCalculationUi& calculation)
      : m_parent(parent),
        m_prompter(prompter),
        m_state(state),
        m_settings(settings),
        m_calculation(calculation) {}

  void ShowGuarantees();
  void ShowAnalysis();
  void ShowChecker();
  void ShowDraws();
  void ShowSealing();
  void OpenHelp();
  void OpenMakerWeb();
  void ShowAbout();
  void ShowAuthor();
  void ChangeBetPrice();
  void ChangeReceptorCode();

 private:
  // False, after telling the user, when no bets are generated.
  bool RequireBets();
  // Writes only the settings this change touched, over what the file holds now.
  void SaveSettingsNow(files::SettingsKeys keys);

  QWidget* m_parent;
  platform::Prompter& m_prompter;
  workflow::WorkingState& m_state;
  files::Settings& m_settings;
  MainCalculationUi& m_calculation;
};

}  // namespace kombira::ui
