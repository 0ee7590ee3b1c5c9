#pragma once

#include <string>

namespace kombira::platform {

inline constexpr char kProgramVersion[] = "5.02G";

// "NAME 5.02G (Qt 6.4.2)": the program's version and the Qt library it runs on, for --version.
std::string VersionLine(const std::string& program_name);

}  // namespace kombira::platform
