#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kombira::reduction {

enum class TargetMode { BetCount, Percentage };

// Reduction types (list index of the type list).
inline constexpr int kTypeKeepFirst = 0;    // "5 (n)"
inline constexpr int kTypeFourOfFive = 1;   // "4 (n-1)"
inline constexpr int kTypeThreeOfFive = 2;  // "3 (n-2)"
inline constexpr int kTypeTwoOfFive = 3;    // "2 (n-3)"

inline constexpr int kMethodFast = 0;
inline constexpr int kMethodOptimus = 1;

inline constexpr int kStarsAllPairs = 0;    // "2 (n)"
inline constexpr int kStarsOneLess = 1;     // "1 (n-1)"
inline constexpr int kStarsRandom = 2;      // "Random"
inline constexpr int kStarsSequential = 3;  // "Secuential"

// The reduction choices of the main window. The two number boxes are kept as text because the
// reduction corrects what the user typed (empty, 0, 250 ...) before reading it.
struct ReductionOptions {
  int reduction_type = kTypeKeepFirst;
  int reduction_method = kMethodFast;
  TargetMode target_mode = TargetMode::Percentage;
  std::string target_percent_text = "100";
  std::string requested_bets_text = "1";
  bool exact_count = false;
  bool cycles_on = true;
  bool random_on = false;
  int star_mode = kStarsAllPairs;
  // Seconds of compaction after the cycles ("Compactar"); 0 leaves the cycles' result as it is.
  int compact_seconds = 0;
  // Makes the compaction repeat exactly (one thread, work counted instead of time); without it
  // compaction results vary from run to run.
  std::optional<uint64_t> compact_seed;
  // Cycles end after this many completed cycles without a smaller result; 0 never.
  int patience_cycles = 0;
  // With a base imported from a bets file: each reduced bet keeps the stars of its own bet in the
  // file instead of a star pair given in sequence.
  bool keep_imported_stars = false;
};

// Longest compaction the options accept (one day).
inline constexpr int kMaxCompactSeconds = 86400;

// Texts of the lists, as the user sees them.
const char* ReductionTypeText(int type);      // "5 (n)", "4 (n-1)", "3 (n-2)", "2 (n-3)"
const char* ReductionMethodText(int method);  // "Fast", "Optimus"
const char* StarModeText(int mode);           // "2 (n)", "1 (n-1)", "Random", "Secuential"

}  // namespace kombira::reduction
