#pragma once

#include "cli/cli_options.h"
#include "cli/console_ui.h"
#include "cli/exit_codes.h"
#include "files/base_xml.h"
#include "files/settings.h"
#include "workflow/calculation.h"

namespace kombira::cli {

// Builds the set-up of `calc` as the window would have it: the settings file first, then the
// base file, then what the command line says, then the imported base and the filter files. `ui`
// takes the language of the set-up before the import.
// Returns an exit code; anything but kExitOk means the run stops (the reason is already shown).
int PrepareState(const CalcOptions& options, workflow::WorkingState& state,
                 files::BaseFileState& base, files::Settings& settings, ConsoleCalculationUi& ui);

// Whether an input file named on the command line can be opened (a regular file the user may
// read); when not, says why on standard error. Such a file gives exit code 1.
bool InputReadable(const std::string& path, core::UiLanguage language);

// Writes the settings, groups of bets and rating sets the command line asks for (the set-up as
// given, whatever the calculation makes of it); false when one failed.
bool SaveSetupFiles(const CalcOptions& options, const workflow::WorkingState& state,
                    files::Settings& settings);

}  // namespace kombira::cli
