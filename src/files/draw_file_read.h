#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/past_draws.h"
#include "core/universe.h"

namespace kombira::files {

// What a results file (and the history) may be: twenty years of draws with every column a
// results site adds stay far below these.
inline constexpr int64_t kMaxDrawFileBytes = 32 * 1024 * 1024;
inline constexpr std::size_t kMaxDrawLines = 200000;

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

}  // namespace kombira::files
