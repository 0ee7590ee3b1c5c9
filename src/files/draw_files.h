#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/past_draws.h"
#include "core/universe.h"
#include "files/file_lock.h"
#include "files/file_result.h"

namespace kombira::files {

// The history of past draws, in the program folder.
inline constexpr char kDrawHistoryFileName[] = "KOMBIRA_SORTEOS.csv";

// The history file of this user: kDrawHistoryFileName in the program folder.
std::string DrawHistoryPath();

// What a results file gave: its draws in file order, or why the whole file was refused ("file:
// line N: reason" in the user's language; nothing of it is kept).
struct DrawFileRead {
  bool ok = false;
  std::vector<core::PastDraw> draws;
  int32_t data_lines = 0;  // the lines after the header that were not blank
  std::string reason;
};

// Reads a results file of any known layout, picked by its header:
//   DrawDate,Ball 1..Ball 5,Lucky Star 1,Lucky Star 2 (dates like 04-Apr-2023);
//   date_de_tirage;boule_1..boule_5;etoile_1;etoile_2[;rapport_du_rang1..13] (decimal comma);
//   Fecha;N1..N5;E1;E2 (dd/mm/yyyy);
//   date,n1..n5,s1,s2[,p1..p13] (ISO dates, prizes in euros), which is also the history's own.
// Other columns are ignored; CR LF, LF and CR line ends and a UTF-8 BOM are accepted.
DrawFileRead ReadDrawFile(const std::string& path, core::UiLanguage language);
// The same over text already in memory; `name` stands for the file in the reason.
DrawFileRead ParseDrawText(std::string_view text, const std::string& name,
                           core::UiLanguage language);

// The history file's text: header, then one line per draw, oldest first, CR LF line ends.
std::string DrawHistoryText(const core::DrawHistory& history);
// Loads the history; a missing file is an empty history. On failure `history` is left empty.
FileResult LoadDrawHistory(const std::string& path, core::DrawHistory& history,
                           core::UiLanguage language);
// Replaces the history file atomically.
FileResult SaveDrawHistory(const std::string& path, const core::DrawHistory& history,
                           core::UiLanguage language);

// The outcome of importing results files into the history.
struct DrawImport {
  int32_t added = 0;
  int32_t held = 0;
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

// "Añadidos: 3, ya estaban: 1, rechazados: 0" / "Added: 3, already held: 1, refused: 0".
std::string DrawImportSummary(const DrawImport& import, core::UiLanguage language);

}  // namespace kombira::files
