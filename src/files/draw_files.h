#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/past_draws.h"
#include "core/universe.h"
#include "files/draw_file_read.h"
#include "files/file_lock.h"
#include "files/file_result.h"

namespace kombira::files {

// The history of past draws, in the program folder.
inline constexpr char kDrawHistoryFileName[] = "KOMBIRA_SORTEOS.csv";

// The history file of this user: kDrawHistoryFileName in the program folder.
std::string DrawHistoryPath();

// The history file's text: header, then one line per draw, oldest first, CR LF line ends.
std::string DrawHistoryText(const core::DrawHistory& history);
// Loads the history; a missing file is an empty history. On failure `history` is left empty.
FileResult LoadDrawHistory(const std::string& path, core::DrawHistory& history,
                           core::UiLanguage language);
// Replaces the history file atomically; refuses (and writes nothing) a history larger than the
// reader accepts.
FileResult SaveDrawHistory(const std::string& path, const core::DrawHistory& history,
                           core::UiLanguage language);

// The outcome of importing results files into the history.
struct DrawImport {
  int32_t added = 0;
  int32_t held = 0;
  int32_t prizes_differ = 0;          // held draws that came with other prizes (the held kept)
  int32_t refused = 0;                // draws (or data lines) of the refused files
  int32_t refused_files = 0;          // files refused whole
  std::vector<std::string> problems;  // one per refused file, in the user's language
  bool saved = true;                  // false when the history could not be read or written
  std::string save_problem;
};

// Reads each file, merges the good ones into the history at `history_path` one file at a time
// and saves it once when anything changed. A refused file adds nothing; the others still count.
// The history's lock is held throughout (`on_wait` tells when another writer holds it); when it
// cannot be had nothing is read and `saved` is false with the reason.
DrawImport ImportDrawFiles(const std::vector<std::string>& paths, const std::string& history_path,
                           core::UiLanguage language, const FileLock::WaitNotice& on_wait = {});

// "Sorteos añadidos: 3, ya estaban: 1, rechazados: 0" / "Draws added: 3, already held: 1,
// refused: 0", followed by ", premios distintos: D" / ", prizes differ: D" when D is not 0.
std::string DrawImportSummary(const DrawImport& import, core::UiLanguage language);

}  // namespace kombira::files
