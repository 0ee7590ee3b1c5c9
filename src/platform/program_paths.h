#pragma once

#include <string>
#include <vector>

namespace kombira::platform {

// The writable per-user folder for settings and reports: $KOMBIRA_HOME when set, otherwise
// "KOMBIRAMAX" in the platform's data folder (~/.local/share/KOMBIRAMAX), the same for the
// window and the tool. Created when missing. Ends without a separator.
std::string ProgramDirectory();

// The folders earlier versions of the window and of the tool used on their own (none when
// $KOMBIRA_HOME is set); a settings file left there is moved to ProgramDirectory() once.
std::vector<std::string> FormerProgramDirectories();

// ProgramDirectory() + "/" + name.
std::string ProgramFile(const std::string& name);

}  // namespace kombira::platform
