#pragma once

#include <string>

#include "core/universe.h"

namespace kombira::ui {

// What `kombiramax --help` and `--version` ask for. They are answered before the window's
// application starts, so they work without a display.
enum class InfoRequest { None, Help, Version };

// The first of -h/--help and -v/--version among the arguments (argv[0] is the program).
InfoRequest InfoRequestOf(int argc, const char* const* argv);

// The usage printed by --help, in the user's language.
std::string StartHelpText(core::UiLanguage language);

}  // namespace kombira::ui
