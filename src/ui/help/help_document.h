#pragma once

#include <string>

#include "core/universe.h"

namespace kombira::ui {

// The manual in each language: the Spanish one under its historical name, the English one beside
// it.
inline constexpr char kHelpDocumentName[] = "ayudaKOMBIRAMAX.pdf";
inline constexpr char kEnglishHelpDocumentName[] = "helpKOMBIRAMAX.pdf";

// The full path of the manual in `language`: beside the executable, in the installed data folder
// or in the program directory, the first that exists. When that language's manual is nowhere,
// the other language's; empty when neither is found.
std::string FindHelpDocument(core::UiLanguage language);

}  // namespace kombira::ui
