#pragma once

#include <string>

#include "platform/prompter.h"

namespace kombira::files {

// What every file read or write of the io layer ends with. The caller shows `message` (when not
// empty) and never has to build it: on failure it says what went wrong, naming the file and the
// system's reason in the user's language; on success it may carry a notice (for example how many
// bets were loaded), shown with `icon`.
struct FileResult {
  bool ok = false;
  std::string message;
  platform::MessageIcon icon = platform::MessageIcon::Error;
  std::string path;    // the file read or written (or meant to be)
  std::string reason;  // on failure: "file: reason" alone, for callers that frame it themselves
};

}  // namespace kombira::files
