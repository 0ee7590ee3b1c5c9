#pragma once

#include <string>

#include "core/universe.h"

namespace kombira::core {

// The messages of the catalog, valued by their catalog numbers.
enum class MessageId : int {
  kImportFailed = 1,                   // the bets file could not be imported
  kNoBetsGenerated = 2,                // there are no bets to work on
  kImportLimitStart = 3,               // first half of "only N bets can be imported"
  kImportLimitEnd = 4,                 // second half of it
  kNoBetsImported = 6,                 // the file gave no bet, with the formats it may use
  kTextEditorFailed = 8,               // the file could not be written or shown in the text editor
  kTooFewNumbers = 9,                  // fewer than 5 numbers chosen
  kUnsavedBaseContinue = 10,           // the base is not saved: continue anyway?
  kTooFewStars = 11,                   // fewer than 2 stars chosen
  kNoBetsAfterFilters = 12,            // the filters left no bet
  kImportedFileWillBeCleared = 16,     // an imported file will be dropped: continue anyway?
  kMinimumSumTooLow = 20,              // minimum sum 15 or less
  kMaximumSumTooHigh = 21,             // maximum sum 240 or more
  kMinimumSumAboveMaximum = 22,        // minimum sum above the maximum
  kEmptyValue = 23,                    // a value is left empty
  kGroupError = 24,                    // a group is wrong (followed by its number and the reason)
  kGroupNeedsHit = 25,                 // reason: no hit count ticked
  kGroupHitsWithoutNumbers = 26,       // reason: hit counts ticked but no number
  kSaveFailed = 28,                    // a file could not be saved
  kOpenFailed = 30,                    // a file could not be opened
  kBaseOpenErrors = 31,                // heading of the errors found opening a base
  kUnsavedBaseExit = 39,               // the base is not saved: exit anyway?
  kHelpFileMissing = 40,               // the help document is missing or unreadable
  kMoreConditionsThanSubgroups = 43,   // more conditions than active subgroups
  kSubgroupNeedsCondition = 44,        // an active subgroup without a condition
  kMinimumDistanceEmpty = 50,          // a minimum distance is empty
  kMaximumDistanceEmpty = 51,          // a maximum distance is empty
  kDistanceMinimumAboveMaximum = 52,   // a minimum distance above its maximum
  kMinimumEndingSumEmpty = 53,         // the minimum sum of endings is empty
  kMaximumEndingSumEmpty = 54,         // the maximum sum of endings is empty
  kEndingSumMinimumAboveMaximum = 55,  // the minimum sum of endings above the maximum
  kDistanceIntervalsNeedValues =
      56,  // an active distance interval needs values above 0 in the others
  kOrderedDistancesNotAscending = 57,  // ordered distances whose differences do not ascend
  kUnsavedBaseNew = 58,                // the base is not saved: start a new one anyway?
  kBaseFromAsciiFile = 59,        // the base was imported from a bets file (followed by its path)
  kImportAsciiAgain = 60,         // how to start from that bets file again
  kGuaranteesNotCalculated = 61,  // no guarantees or percentages measured yet
  kDrawNeedsFiveAndTwo = 62,      // a draw to check needs 5 numbers and 2 stars
  kIntervalMinimumAboveMaximum = 79,  // an interval's minimum above its maximum
  kIntervalsWithoutRatings = 80,      // active intervals but no number rated
  kRatingsWithoutIntervals = 81,      // numbers rated but no active interval
  kNoFileLoaded = 82,                 // no file loaded
  kSomeBetsNotLoaded = 83,            // some bets could not be loaded
  kPercentagesLoadFailed = 89,        // some or all percentages could not be loaded
  kPercentagesSaveFailed = 90,        // the percentages could not be saved
};

// The text of a catalog message in the given language (UTF-8).
std::string Message(MessageId id, UiLanguage language);

// The same by catalog number; "ERROR 1" for a number the catalog does not hold.
std::string Message(int code, UiLanguage language);

}  // namespace kombira::core
