#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/universe.h"

namespace kombira::files {

// What a ZIP archive may hold before it is refused: an archive is a few kilobytes that a reader
// expands in memory, so what it expands to is bounded apart from its own size.
struct ArchiveLimits {
  int max_entries = 0;           // every entry counts, folders included
  int64_t max_entry_bytes = 0;   // one file, expanded
  int64_t max_total_bytes = 0;   // all the files read, expanded
  int64_t max_ratio = 0;         // expanded bytes per byte of the archive...
  int64_t ratio_free_bytes = 0;  // ...once more than this is expanded
};

// True when `bytes` start as a ZIP archive does.
bool LooksLikeZip(std::string_view bytes);

// Reads the ZIP archive `archive` (named `name` in reasons) and hands every regular file whose
// name ends in `extension` (any letter case) to `take`, with its name inside the archive and its
// contents. Other files are skipped unread. Refuses, with "name: reason" in `reason`, an archive
// that breaks `limits`, that holds another archive (by name or contents), that cannot be read or
// that holds no such file.
bool ReadZipFiles(std::string_view archive, const std::string& name, const std::string& extension,
                  const ArchiveLimits& limits, core::UiLanguage language,
                  const std::function<void(const std::string&, std::string_view)>& take,
                  std::string& reason);

}  // namespace kombira::files
