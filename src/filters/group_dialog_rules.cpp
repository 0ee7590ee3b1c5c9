#include "filters/group_dialog_rules.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

#include "core/message_catalog.h"

namespace kombira::filters {

namespace {

using core::Message;
using core::Tr;

using core::MessageId;

int CountNonEmpty(const RelatedGroup& group) {
  return static_cast<int>(std::count_if(group.subgroups.begin(), group.subgroups.end(), AnyNumber));
}

int CountConditions(const RelatedGroup& group) {
  return static_cast<int>(std::count_if(group.conditions.begin(), group.conditions.end(),
                                        [](const CountFlags& flags) { return InUse(flags); }));
}

// A box of the ratings dialog, trimmed: its whole number, or nothing when it is blank or holds
// anything but digits (the boxes take digits only, four at most).
std::optional<int16_t> BoxValue(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 ||
      value > 9999) {
    return std::nullopt;
  }
  return static_cast<int16_t>(value);
}

}  // namespace

std::string CheckNumberGroups(const NumberGroupsSettings& settings, core::UiLanguage language) {
  for (int g = 1; g <= kNumberGroupCount; ++g) {
    const NumberGroup& group = settings.groups[static_cast<std::size_t>(g - 1)];
    const bool numbers = AnyNumber(group.numbers);
    const bool hits = InUse(group.hits);
    if (numbers == hits) continue;
    return Message(MessageId::kGroupError, language) + std::to_string(g) +
           Message(numbers ? MessageId::kGroupNeedsHit : MessageId::kGroupHitsWithoutNumbers,
                   language);
  }
  return {};
}

std::string CheckRelatedGroups(const RelatedGroupsSettings& settings, core::UiLanguage language) {
  for (int g = 1; g <= kRelatedGroupCount; ++g) {
    const RelatedGroup& group = settings.groups[static_cast<std::size_t>(g - 1)];
    const int subgroups = CountNonEmpty(group);
    const int conditions = CountConditions(group);
    std::optional<MessageId> failure;
    if (subgroups < conditions) {
      failure = MessageId::kMoreConditionsThanSubgroups;
    } else if (subgroups > 0 && conditions == 0) {
      failure = MessageId::kSubgroupNeedsCondition;
    }
    if (failure) {
      return Message(MessageId::kGroupError, language) + std::to_string(g) + " : " +
             Message(*failure, language);
    }
  }
  return {};
}

void CompactRelatedGroups(RelatedGroupsSettings& settings) {
  for (RelatedGroup& group : settings.groups) {
    std::stable_partition(group.subgroups.begin(), group.subgroups.end(), AnyNumber);
  }
}

namespace {

bool NamedButUnloaded(const BetGroup& group) {
  const bool named = group.file_name.find_first_not_of(' ') != std::string::npos;
  return named && group.bet_count == 0;
}

}  // namespace

std::string CheckBetGroupBounds(const BetGroupsSettings& settings, core::UiLanguage language) {
  for (int a = 1; a <= kBetGroupCount; ++a) {
    const BetGroup& group = settings.groups[static_cast<std::size_t>(a - 1)];
    // A group opened from a base keeps its bounds but not its bets: closing warns about it and
    // turns the filter off, so its bounds are not held against its empty list.
    if (NamedButUnloaded(group)) continue;
    const std::string prefix =
        Tr(language, "ERROR en GRUPO ", "ERROR in GROUP ") + std::to_string(a) + ": ";
    if (group.hits_maximum < group.hits_minimum) {
      return prefix + Tr(language, "El número de aciertos mínimo ha de ser menor que el máximo",
                         "The minimum number of successes must be less than the maximum");
    }
    if (group.bet_count < group.hits_maximum) {
      const std::string count = std::to_string(group.bet_count);
      return prefix +
             Tr(language,
                "El número de aciertos máximo es mayor que el número Total de Apuestas cargadas "
                "(Hay ",
                "The maximum number of successes is greater than the total number of tickets "
                "loaded (There are ") +
             count + Tr(language, " cargadas)", " loaded)");
    }
  }
  return {};
}

int FirstUnloadedBetGroup(const BetGroupsSettings& settings) {
  for (int a = 1; a <= kBetGroupCount; ++a) {
    if (NamedButUnloaded(settings.groups[static_cast<std::size_t>(a - 1)])) return a;
  }
  return 0;
}

std::string BetGroupUnloadedOnCloseWarning(int group, core::UiLanguage language) {
  return Tr(language, "AVISO GRUPO ", "WARNING GROUP ") + std::to_string(group) +
         Tr(language,
            ": Las Apuestas NO se han cargado, tiene que cargar manualmente el fichero.\r\n"
            "El filtro será desactivado si no lo hace.",
            ": The Tickets are not loaded, you have to load the file manually.\r\n"
            "The filter will be disabled if you do not.");
}

std::string BetListLine(int32_t number, const LoadedBet& bet, const BetHitRange& range) {
  char line[64];
  std::snprintf(line, sizeof line, "%5d. %02d%02d%02d%02d%02d      %d-%d", number, bet[0], bet[1],
                bet[2], bet[3], bet[4], range.minimum, range.maximum);
  return line;
}

std::string CheckHitRangeChange(int hits_min, int hits_max, int32_t bet_from, int32_t bet_to,
                                core::UiLanguage language) {
  if (hits_max < hits_min) {
    return Tr(language,
              "ERROR: El número de aciertos mínimo de la Apuesta ha de ser menor que el máximo",
              "ERROR: The minimum number of successes of the Ticket must be less than the "
              "maximum");
  }
  if (bet_to < bet_from) {
    return Tr(language,
              "ERROR: El número mínimo de Apuestas a modificar no puede ser mayor que el máximo",
              "ERROR: The minimum number of Tickets to modify can not be greater than the "
              "maximum");
  }
  return {};
}

std::string StoreRatingSet(const RatingSetShown& shown, int set_number, RatingSet& set,
                           core::UiLanguage language) {
  const auto failure = [&](MessageId message) {
    return Message(MessageId::kGroupError, language) + " " + std::to_string(set_number) + ": " +
           Message(message, language);
  };
  std::array<Interval16, kRatingIntervalCount> intervals{};
  for (int j = 0; j < kRatingIntervalCount; ++j) {
    const auto slot = static_cast<std::size_t>(j);
    const std::optional<int16_t> minimum = BoxValue(shown.minimum[slot]);
    const std::optional<int16_t> maximum = BoxValue(shown.maximum[slot]);
    if (!minimum || !maximum) return failure(MessageId::kEmptyValue);
    intervals[slot] = Interval16{*minimum, *maximum};
    if (intervals[slot].InUse() && *maximum < *minimum)
      return failure(MessageId::kIntervalMinimumAboveMaximum);
  }
  set.ratings = shown.ratings;
  const bool rated = std::any_of(set.ratings.begin(), set.ratings.end(),
                                 [](int16_t rating) { return rating != 0; });
  const bool intervals_in_use = std::any_of(intervals.begin(), intervals.end(),
                                            [](const Interval16& i) { return i.InUse(); });
  if (intervals_in_use && !rated) return failure(MessageId::kIntervalsWithoutRatings);
  if (rated && !intervals_in_use) return failure(MessageId::kRatingsWithoutIntervals);
  set.intervals = intervals;
  return {};
}

}  // namespace kombira::filters
