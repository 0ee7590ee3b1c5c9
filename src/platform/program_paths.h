#pragma once

#include <string>

namespace kombira::platform {

// The writable per-user folder for settings and reports: $KOMBIRA_HOME when set, otherwise the
// platform's application data folder. Created when missing. Ends without a separator.
std::string ProgramDirectory();

// ProgramDirectory() + "/" + name.
std::string ProgramFile(const std::string& name);

}  // namespace kombira::platform
