#pragma once

#include <string>

namespace kombira::ui {

inline constexpr char kHelpDocumentName[] = "ayudaKOMBIRAMAX.pdf";

// The help document's full path: beside the executable, in the installed data folder or in the
// program directory, the first that exists; empty when none does.
std::string FindHelpDocument();

}  // namespace kombira::ui
