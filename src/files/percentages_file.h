#pragma once

#include <array>
#include <string>

#include "core/universe.h"
#include "files/group_file.h"

namespace kombira::files {

// The fifty rating lists of the ratings dialog, for the numbers 1 to 50: 0 shows "------",
// 1..100 a rating.
using RatingLists = std::array<int, 50>;
// Which lists offer the ratings 1..100 (the numbers of the current selection); the others offer
// only "------".
using EnabledLists = std::array<bool, 50>;

// Writes the values shown in the lists as one line of fifty values separated by single blanks,
// ended by CR LF, to the path chosen in the dialog (".txt" forced). A failure gives
// kPercentagesSaveFailed and leaves any earlier file as it was.
FileResult SavePercentagesFile(const std::string& chosen_path, const RatingLists& lists,
                               core::UiLanguage language);

// Reads the first line of a percentages file into the lists: every non-zero value sets its list,
// a 0 leaves it as it is. Fewer than fifty values, a value that is not a number, or a value the
// list does not offer (above 100, not whole, or for a disabled list) stops with
// kPercentagesLoadFailed; the lists set before the bad value keep their new values.
FileResult ReadPercentagesFile(const std::string& path, RatingLists& lists,
                               const EnabledLists& enabled, core::UiLanguage language);

}  // namespace kombira::files
