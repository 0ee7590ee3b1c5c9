#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/universe.h"
#include "filters/filter_set.h"

// The rules the dialogs of the group filters (4, 9, 11 and 12) apply to their settings before
// they close or change page. Each check returns the text of the first failure for the error box,
// or an empty text when the settings pass.
namespace kombira::filters {

// Filter 4: the first group that has accepted counts but no number, or numbers but no accepted
// count ("ERROR en GRUPO4 : Debe rellenar al menos un acierto").
std::string CheckNumberGroups(const NumberGroupsSettings& settings, core::UiLanguage language);

// Filter 9: the first group with more conditions in use than non-empty subgroups, or with
// subgroups but no condition.
std::string CheckRelatedGroups(const RelatedGroupsSettings& settings, core::UiLanguage language);

// Moves the non-empty subgroups of every group, in their order, to the group's first slots; the
// conditions stay where they are.
void CompactRelatedGroups(RelatedGroupsSettings& settings);

// Filter 11: the first group whose at most is below its at least, or above its bet count; a
// group that is named but holds no bets is left to FirstUnloadedBetGroup.
std::string CheckBetGroupBounds(const BetGroupsSettings& settings, core::UiLanguage language);

// The first group that is named but holds no bets, or 0.
int FirstUnloadedBetGroup(const BetGroupsSettings& settings);

// The warning of closing the dialog with group `group` named but without bets (two lines).
std::string BetGroupUnloadedOnCloseWarning(int group, core::UiLanguage language);

// One line of the list of loaded bets: the bet number right-aligned in five characters, ". ",
// the five values as two digits each, six blanks and the hit range ("    1. 0102030405      0-5").
std::string BetListLine(int32_t number, const LoadedBet& bet, const BetHitRange& range);

// The texts of the range checks of the hit-range change; empty when the ranges are in order.
std::string CheckHitRangeChange(int hits_min, int hits_max, int32_t bet_from, int32_t bet_to,
                                core::UiLanguage language);

// Filter 12: what the dialog shows for one set. `ratings` are the fifty lists (0 for "------"),
// `minimum`/`maximum` the texts of the four interval boxes.
struct RatingSetShown {
  std::array<int16_t, 50> ratings{};
  std::array<std::string, kRatingIntervalCount> minimum;
  std::array<std::string, kRatingIntervalCount> maximum;
};

// Checks the shown set `set_number` and stores it into `set`: a blank box or an interval whose
// maximum is below its minimum fails before anything is stored; then the ratings are stored;
// intervals without ratings, or ratings without intervals, fail with the ratings kept; otherwise
// the intervals are stored too. The failure reads "ERROR en GRUPO 3: " and the message.
std::string StoreRatingSet(const RatingSetShown& shown, int set_number, RatingSet& set,
                           core::UiLanguage language);

}  // namespace kombira::filters
