#include "platform/program_version.h"

#include <QtGlobal>

namespace kombira::platform {

std::string VersionLine(const std::string& program_name) {
  // qVersion() is the library loaded at run time, which may be newer than the one built with.
  return program_name + " " + kProgramVersion + " (Qt " + qVersion() + ")";
}

}  // namespace kombira::platform
