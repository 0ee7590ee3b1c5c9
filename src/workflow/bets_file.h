#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bet_matrix.h"
#include "core/progress.h"
#include "core/universe.h"
#include "workflow/calculation_ui.h"

namespace kombira::workflow {

// How a bets reader talks to the window while it reads. Empty functions do nothing.
struct BetsReadUi {
  core::UiLanguage language = core::kSpanish;
  // A modal box titled "KOMBIRA" (warnings and errors only).
  std::function<void(const std::string& text, MessageKind kind)> show_message;
  // Told the number of bets read so far (the step; the total is not known) every
  // kReadProgressStep bets; the window writes it into the progress box and repaints.
  core::Progress* progress = &core::NoProgress();
  // The file read, named before the reason in error messages when set.
  std::string file;

  // "file: reason", or the reason alone when no file is named.
  std::string NamedReason(const std::string& reason) const {
    return file.empty() ? reason : file + ": " + reason;
  }
};

// A reader of a whole bets file: fills `store` (7 cells: five numbers, two stars) in file order,
// repeats included, clears and fills `tallies`, shows its own messages and returns the number of
// bets read (0 when it failed or found nothing; the tallies are then all 0).
using BetsReader = std::function<int32_t(const std::string& path, core::BetMatrix& store,
                                         core::Tallies& tallies, const BetsReadUi& ui)>;

// The most bets one file may bring: every distinct number combination once.
inline constexpr int32_t kMaxImportedBets = core::kTotalCombinations;
// The progress box is refreshed every so many bets.
inline constexpr int32_t kReadProgressStep = 8000;

// Reads a plain-text bets file, one bet per line: "01020304050607", "0102030405*0607",
// "01,02,03,04,05+06,07" or "01 02 03 04 05 06 07". The first line picks the mode for the whole
// file: without a blank, every line is read by fixed two-character fields once "*", "-", ",", "+"
// and blanks are removed; with a blank, by blank-separated tokens. Lines shorter than 14
// characters are skipped. Any bad line stops the import with nothing kept. The path is UTF-8.
int32_t ImportBetsFile(const std::string& path, core::BetMatrix& store, core::Tallies& tallies,
                       const BetsReadUi& ui);

// The same reader over the bytes of a file already in memory.
int32_t ImportBetsText(std::string_view text, core::BetMatrix& store, core::Tallies& tallies,
                       const BetsReadUi& ui);

// A file whose first line is "n1,n2,n3,n4,n5,s1,s2" (or the same with ';') is the program's own
// CSV export: that line is skipped and every other line with a digit is read by fields split at
// ',', ';' and the separators above, so a file a spreadsheet saved back reads as well.
bool IsCsvHeader(std::string_view line);

// Line preparation of the two modes, and the mode choice (a line "has no blank").
std::string RemoveSeparators(std::string_view line);
std::string SeparatorsToBlanks(std::string_view line);
bool HasNoBlank(std::string_view line);

// The first `max_lines` lines of a text. CR LF, LF and CR each end a line; a line end at the very
// end of the text does not start another line.
std::vector<std::string_view> SplitLines(std::string_view text, std::size_t max_lines);

// The text without the UTF-8 byte-order mark a Windows editor puts before it, if any.
std::string_view WithoutByteOrderMark(std::string_view text);

// Reads a whole file into memory in one go; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace kombira::workflow
