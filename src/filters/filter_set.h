#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kombira::filters {

// Filter numbers, 1 to 12, in their fixed run order.
inline constexpr int kFilterCount = 12;
inline constexpr int kLowHighFilter = 1;
inline constexpr int kTensFilter = 2;
inline constexpr int kDistancesFilter = 3;
inline constexpr int kNumberGroupsFilter = 4;
inline constexpr int kOddEvenFilter = 5;
inline constexpr int kConsecutiveFilter = 6;
inline constexpr int kSumsFilter = 7;
inline constexpr int kEndingsFilter = 8;
inline constexpr int kRelatedGroupsFilter = 9;
inline constexpr int kPositionsFilter = 10;
inline constexpr int kBetGroupsFilter = 11;
inline constexpr int kRatingsFilter = 12;

inline constexpr int kNumberGroupCount = 150;
inline constexpr int kNumberGroupPages = 50;  // three groups per page
inline constexpr int kRelatedGroupCount = 60;
inline constexpr int kSubgroupsPerGroup = 4;
inline constexpr int kSumIntervalCount = 6;
inline constexpr int kBetGroupCount = 5;
inline constexpr int kMaxBetsPerGroup = 12000;
inline constexpr int kRatingSetCount = 10;
inline constexpr int kRatingIntervalCount = 4;

// Six byte flags for the counts 0 to 5: flag [c] is 1 when the count c is accepted. A list with
// no flag set is not applied at all.
using CountFlags = std::array<uint8_t, 6>;
// Seven byte flags for the figures 1 to 7 ("5-0" ... "1-1-1-1-1"): flag [f - 1] for figure f.
using FigureFlags = std::array<uint8_t, 7>;
// Fifty byte flags for the numbers 1 to 50: flag [n - 1] for number n.
using NumberFlags = std::array<uint8_t, 50>;

bool InUse(const CountFlags& flags);
bool InUse(const FigureFlags& flags);
bool AnyNumber(const NumberFlags& flags);

// A minimum-maximum pair; in the sums, ratings and distances filters 0-0 means "not in use".
struct Interval16 {
  int16_t minimum = 0;
  int16_t maximum = 0;
  bool InUse() const { return minimum != 0 || maximum != 0; }

  bool operator==(const Interval16&) const = default;
};

// Filter 1.
struct LowHighSettings {
  CountFlags low{};   // accepted counts of numbers 1-24
  CountFlags high{};  // accepted counts of numbers 25-50

  bool operator==(const LowHighSettings&) const = default;
};

// Filter 2.
struct TensSettings {
  CountFlags tens_01_09{};
  CountFlags tens_10_19{};
  CountFlags tens_20_29{};
  CountFlags tens_30_39{};
  CountFlags tens_40_50{};  // eleven numbers: 40 to 50
  FigureFlags tens_figures{};

  bool operator==(const TensSettings&) const = default;
};

// Filter 3: a range is in use when its minimum or maximum is not 0.
struct DistancesSettings {
  int16_t gap12_min = 0;
  int16_t gap12_max = 0;
  int16_t gap23_min = 0;
  int16_t gap23_max = 0;
  int16_t gap34_min = 0;
  int16_t gap34_max = 0;
  int16_t gap45_min = 0;
  int16_t gap45_max = 0;
  int16_t span15_min = 0;
  int16_t span15_max = 0;
  uint8_t sorted_gaps = 0;  // 1 compares the four gaps sorted ascending

  bool operator==(const DistancesSettings&) const = default;
};

// Filter 4.
struct NumberGroup {
  NumberFlags numbers{};
  CountFlags hits{};

  bool operator==(const NumberGroup&) const = default;
};

struct NumberGroupsSettings {
  std::array<NumberGroup, kNumberGroupCount> groups{};
  int page = 1;  // 1..50

  bool operator==(const NumberGroupsSettings&) const = default;
};

// Filter 5.
struct OddEvenSettings {
  CountFlags even_counts{};  // accepted counts of even numbers

  bool operator==(const OddEvenSettings&) const = default;
};

// Filter 6.
struct ConsecutiveSettings {
  CountFlags run_lengths{};  // accepted lengths of the longest run
  FigureFlags consecutive_figures{};

  bool operator==(const ConsecutiveSettings&) const = default;
};

// Filter 7.
struct SumsSettings {
  std::array<Interval16, kSumIntervalCount> intervals{};

  bool operator==(const SumsSettings&) const = default;
};

// Filter 8.
struct EndingsRange {
  uint8_t minimum = 0;
  uint8_t maximum = 45;

  bool operator==(const EndingsRange&) const = default;
};

struct EndingsSettings {
  std::array<CountFlags, 10> ending_in{};  // [d]: accepted counts of numbers ending in d
  EndingsRange endings_sum{};
  FigureFlags endings_figures{};

  bool operator==(const EndingsSettings&) const = default;
};

// Filter 9. The non-empty subgroups of a group come first; the pass relies on it.
struct RelatedGroup {
  std::array<NumberFlags, kSubgroupsPerGroup> subgroups{};
  std::array<CountFlags, kSubgroupsPerGroup> conditions{};

  bool operator==(const RelatedGroup&) const = default;
};

struct RelatedGroupsSettings {
  std::array<RelatedGroup, kRelatedGroupCount> groups{};
  int page = 1;  // 1..60

  bool operator==(const RelatedGroupsSettings&) const = default;
};

// Filter 10: balls[p - 1] holds the numbers accepted as the p-th smallest number.
struct PositionsSettings {
  std::array<NumberFlags, 5> balls{};

  bool operator==(const PositionsSettings&) const = default;
};

// Filter 11.
using LoadedBet = std::array<uint8_t, 5>;  // as read from the file: not checked in any way

struct BetHitRange {
  uint8_t minimum = 0;
  uint8_t maximum = 5;

  bool operator==(const BetHitRange&) const = default;
};

struct BetGroup {
  std::string file_name;     // without folder; a group is in use when this is not empty
  int32_t bet_count = 0;     // bets loaded, 0..12000
  int32_t hits_minimum = 0;  // at least so many bets hit
  int32_t hits_maximum = 0;  // at most so many bets hit
  // Fixed slots; only the first bet_count are read.
  std::vector<LoadedBet> bets = std::vector<LoadedBet>(kMaxBetsPerGroup, LoadedBet{});
  std::vector<BetHitRange> hits = std::vector<BetHitRange>(kMaxBetsPerGroup, BetHitRange{});

  bool operator==(const BetGroup&) const = default;
};

struct BetGroupsSettings {
  std::array<BetGroup, kBetGroupCount> groups{};
  int page = 1;  // 1..5

  bool operator==(const BetGroupsSettings&) const = default;
};

// Filter 12. ratings[n - 1] is the rating of number n (0 = not rated).
struct RatingSet {
  std::array<int16_t, 50> ratings{};
  std::array<Interval16, kRatingIntervalCount> intervals{};
  bool InUse() const;

  bool operator==(const RatingSet&) const = default;
};

struct RatingsSettings {
  std::array<RatingSet, kRatingSetCount> groups{};
  int page = 1;  // 1..10

  bool operator==(const RatingsSettings&) const = default;
};

// Every filter's activation flag and settings. A default-constructed set holds the defaults of
// ResetFilterSet with every filter off.
struct FilterSet {
  std::array<uint8_t, kFilterCount> active{};  // [i - 1] for filter i: 0 off, 1 on

  LowHighSettings low_high;
  TensSettings tens;
  DistancesSettings distances;
  NumberGroupsSettings groups;
  OddEvenSettings odd_even;
  ConsecutiveSettings consecutive;
  SumsSettings sums;
  EndingsSettings endings;
  RelatedGroupsSettings related_groups;
  PositionsSettings positions;
  BetGroupsSettings bet_groups;
  RatingsSettings ratings;

  bool IsActive(int filter) const { return active[filter - 1] == 1; }
  void SetActive(int filter, bool on) { active[filter - 1] = on ? 1 : 0; }

  bool operator==(const FilterSet&) const = default;
};

// Puts every setting back to its default and every page to 1; activation flags stay. The bets
// and hit ranges of filter 11 stay in their slots: a group with 0 bets never reads them.
void ResetFilterSet(FilterSet& filters);

// Turns all twelve filters off, keeping their settings.
void DeactivateAllFilters(FilterSet& filters);

// "k/T" for the titles of the paged dialogs of filters 4, 9, 11 and 12 (k groups or sets in use
// out of T); empty for the other filters.
std::string GroupsInUseText(const FilterSet& filters, int filter);

// When filter 11 is on and a group is named but holds no bets, turns filter 11 off and returns
// that group's number (the first such); otherwise returns 0. The caller shows the warning
// (BetGroupsNotLoadedWarning).
int CheckBetGroupsLoaded(FilterSet& filters);

}  // namespace kombira::filters
