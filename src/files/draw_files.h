#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/past_draws.h"
#include "core/universe.h"
#include "files/file_result.h"

namespace kombira::files {

// The history of past draws, in the program folder.
inline constexpr char kDrawHistoryFileName[] = "KOMBIRA_SORTEOS.csv";

// What a results file (and the history) may be: twenty years of draws with every column a
// results site adds stay far below these.
inline constexpr int64_t kMaxDrawFileBytes = 32 * 1024 * 1024;
inline constexpr std::size_t kMaxDrawLines = 200000;

// The history file of this user: kDrawHistoryFileName in the program folder.
std::string DrawHistoryPath();

// What a results file gave: its draws in file order, or why the whole file was refused ("file:
// line N: reason" in the user's language; nothing of it is kept).
struct DrawFileRead {
  bool ok = false;
  std::vector<core::PastDraw> draws;
  int32_t data_lines = 0;  // the lines after the header that were not blank, all of them
  std::string reason;
};

// Reads a results file of any known layout, picked by its header:
//   DrawDate,Ball 1..Ball 5,Lucky Star 1,Lucky Star 2 (dates like 04-Apr-2023);
//   date_de_tirage;boule_1..boule_5;etoile_1;etoile_2[;rapport_du_rang1..13] (decimal comma; the
//     ranks are those of the prize table in force on the draw's date, stored in today's order);
//   Fecha;N1..N5;E1;E2 (dd/mm/yyyy);
//   date,n1..n5,s1,s2[,p1..p13] (ISO dates, prizes in euros in the checker's order), which is
//     also the history's own.
// Fields are separated by semicolons, tabs or commas, as the header shows, and may be quoted
// (a quoted field may hold line breaks). Other columns are ignored; CR LF, LF and CR line ends,
// UTF-8 (with or without a mark), UTF-16 with its mark and Windows-1252 text are accepted. A line
// with more filled fields than the header is refused. A ZIP archive is read as the CSV files it
// holds, within bounds.
DrawFileRead ReadDrawFile(const std::string& path, core::UiLanguage language);
// The same over text already in memory; `name` stands for the file in the reason.
DrawFileRead ParseDrawText(std::string_view text, const std::string& name,
                           core::UiLanguage language);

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
DrawImport ImportDrawFiles(const std::vector<std::string>& paths, const std::string& history_path,
                           core::UiLanguage language);

// "Sorteos añadidos: 3, ya estaban: 1, rechazados: 0" / "Draws added: 3, already held: 1,
// refused: 0", followed by ", premios distintos: D" / ", prizes differ: D" when D is not 0.
std::string DrawImportSummary(const DrawImport& import, core::UiLanguage language);

}  // namespace kombira::files
