#include "analysis/checker.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "core/message_catalog.h"

namespace kombira::analysis {

using core::Tr;

const std::array<PrizeCategory, kCategoryCount> kPrizeCategories = {{
    {5, 2, "De 5 + 2 :  "},
    {5, 1, "De 5 + 1 :  "},
    {5, 0, "De 5 + 0 :  "},
    {4, 2, "De 4 + 2 :  "},
    {4, 1, "De 4 + 1 :  "},
    {3, 2, "De 3 + 2 :  "},
    {4, 0, "De 4 + 0 :  "},
    {2, 2, "De 2 + 2 :  "},
    {3, 1, "De 3 + 1 :  "},
    {3, 0, "De 3 + 0 :  "},
    {1, 2, "De 1 + 2 :  "},
    {2, 1, "De 2 + 1 :  "},
    {2, 0, "De 2 + 0 :  "},
    {1, 1, "De 1 + 1 :  "},
    {1, 0, "De 1 + 0 :  "},
    {0, 2, "De 0 + 2 :  "},
    {0, 1, "De 0 + 1 :  "},
    {0, 0, "De 0 + 0 :  "},
}};

namespace {

// Category index of (numbers hit, stars hit).
constexpr std::array<std::array<int, 3>, 6> MakeCategoryIndex() {
  std::array<std::array<int, 3>, 6> index{};
  const int order[18][2] = {{5, 2}, {5, 1}, {5, 0}, {4, 2}, {4, 1}, {3, 2}, {4, 0}, {2, 2}, {3, 1},
                            {3, 0}, {1, 2}, {2, 1}, {2, 0}, {1, 1}, {1, 0}, {0, 2}, {0, 1}, {0, 0}};
  for (int i = 0; i < 18; ++i) index[order[i][0]][order[i][1]] = i;
  return index;
}

constexpr auto kCategoryIndex = MakeCategoryIndex();

bool DistinctInRange(const uint8_t* values, int count, int high) {
  for (int i = 0; i < count; ++i) {
    if (values[i] < 1 || values[i] > high) return false;
    for (int j = 0; j < i; ++j) {
      if (values[j] == values[i]) return false;
    }
  }
  return true;
}

// Splits at commas; nullopt when a part is not a small whole number (blanks around it are fine).
std::optional<std::vector<int>> ParseList(const std::string& text) {
  std::vector<int> values;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    const std::string part =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    std::size_t first = part.find_first_not_of(" \t");
    std::size_t last = part.find_last_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const std::string digits = part.substr(first, last - first + 1);
    if (digits.size() > 3) return std::nullopt;
    int value = 0;
    for (char c : digits) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
      value = value * 10 + (c - '0');
    }
    values.push_back(value);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return values;
}

}  // namespace

int32_t CheckCounters::Of(int numbers_hit, int stars_hit) const {
  if (numbers_hit < 0 || numbers_hit > 5 || stars_hit < 0 || stars_hit > 2) return 0;
  return count[static_cast<std::size_t>(kCategoryIndex[numbers_hit][stars_hit])];
}

bool IsEmptyDraw(const Draw& draw) {
  return std::all_of(draw.begin(), draw.end(), [](uint8_t v) { return v == 0; });
}

bool IsValidDraw(const Draw& draw) {
  if (IsEmptyDraw(draw)) return true;
  return DistinctInRange(draw.data(), 5, core::kMaxNumber) &&
         DistinctInRange(draw.data() + 5, 2, core::kMaxStar);
}

std::string DrawWarning(const Draw& draw, core::UiLanguage language) {
  return IsValidDraw(draw) ? std::string()
                           : core::Message(core::MessageId::kDrawNeedsFiveAndTwo, language);
}

DrawParseResult ParseDraw(const std::string& text, core::UiLanguage language) {
  DrawParseResult result;
  const std::size_t plus = text.find('+');
  std::optional<std::vector<int>> numbers;
  std::optional<std::vector<int>> stars;
  if (plus != std::string::npos && text.find('+', plus + 1) == std::string::npos) {
    // "+" alone (blanks allowed) is the empty draw: no number and no star.
    if (text.find_first_not_of(" \t+") == std::string::npos) {
      result.draw = Draw{};
      return result;
    }
    numbers = ParseList(text.substr(0, plus));
    stars = ParseList(text.substr(plus + 1));
  }
  if (numbers && stars && numbers->size() == 5 && stars->size() == 2) {
    Draw draw{};
    std::sort(numbers->begin(), numbers->end());
    std::sort(stars->begin(), stars->end());
    bool in_range = true;
    for (int i = 0; i < 5; ++i) {
      in_range = in_range && (*numbers)[static_cast<std::size_t>(i)] <= core::kMaxNumber;
      draw[static_cast<std::size_t>(i)] =
          static_cast<uint8_t>(std::min((*numbers)[static_cast<std::size_t>(i)], 255));
    }
    for (int i = 0; i < 2; ++i) {
      in_range = in_range && (*stars)[static_cast<std::size_t>(i)] <= core::kMaxStar;
      draw[static_cast<std::size_t>(5 + i)] =
          static_cast<uint8_t>(std::min((*stars)[static_cast<std::size_t>(i)], 255));
    }
    if (in_range && !IsEmptyDraw(draw) && IsValidDraw(draw)) {
      result.draw = draw;
      return result;
    }
  }
  result.error = Tr(language,
                    "Sorteo no válido: escriba 5 números distintos del 1 al 50 y 2 estrellas "
                    "distintas del 1 al 12, así: 1,2,3,4,5+6,7 (o + para el sorteo vacío)",
                    "Invalid draw: write 5 distinct numbers from 1 to 50 and 2 distinct stars "
                    "from 1 to 12, like this: 1,2,3,4,5+6,7 (or + for the empty draw)");
  return result;
}

CheckCounters CheckBets(const core::BetMatrix& store, int32_t n, const Draw& draw,
                        core::Progress& progress) {
  // Membership tables indexed by cell value: a bet costs seven look-ups and no branch. Place 0
  // of the draw stays unmarked, so empty places match nothing.
  std::array<uint8_t, 256> number_hit{};
  std::array<uint8_t, 256> star_hit{};
  for (int i = 0; i < 5; ++i) {
    if (draw[static_cast<std::size_t>(i)] != 0) number_hit[draw[static_cast<std::size_t>(i)]] = 1;
  }
  for (int i = 5; i < 7; ++i) {
    if (draw[static_cast<std::size_t>(i)] != 0) star_hit[draw[static_cast<std::size_t>(i)]] = 1;
  }

  const int cells = store.CellCount();
  if (cells < 5) n = 0;
  n = std::clamp(n, 0, store.RowCount());
  const bool has_stars = cells >= 7;

  std::array<int32_t, 6 * 3> by_hits{};
  const uint8_t* row = store.Data();
  constexpr int32_t kYieldEvery = 8000;
  for (int32_t done = 0; done < n;) {
    const int32_t end = std::min(n, done + kYieldEvery);
    for (int32_t i = done; i < end; ++i, row += cells) {
      const int h = number_hit[row[0]] + number_hit[row[1]] + number_hit[row[2]] +
                    number_hit[row[3]] + number_hit[row[4]];
      const int e = has_stars ? star_hit[row[5]] + star_hit[row[6]] : 0;
      ++by_hits[static_cast<std::size_t>(h * 3 + e)];
    }
    done = end;
    if (done % kYieldEvery == 0) progress.Yield();
  }

  CheckCounters counters;
  for (int h = 0; h <= 5; ++h) {
    for (int e = 0; e <= 2; ++e) {
      counters.count[static_cast<std::size_t>(kCategoryIndex[h][e])] =
          by_hits[static_cast<std::size_t>(h * 3 + e)];
    }
  }
  return counters;
}

std::string CheckSummary(const CheckCounters& counters, int32_t n, double bet_price,
                         core::UiLanguage language, const core::NumberFormat& format) {
  if (n < 0) n = 0;
  const int64_t tickets = (static_cast<int64_t>(n) + 4) / 5;  // five bets to a ticket
  std::string text;
  text += Tr(language, "Boletos : ", "Tickets/5 : ");
  text += std::to_string(tickets) + "\r\n";
  text += Tr(language, "Apuestas : ", "Tickets : ");
  text += std::to_string(n) + "\r\n";
  text += Tr(language, "Importe : ", "Prize : ");
  text +=
      core::FixedDecimal(static_cast<double>(n) * bet_price, 2, 1, format.decimal_point) + "\r\n";
  for (int i = 0; i < kCategoryCount; ++i) {
    if (i == kPrizeCategoryCount) text += "----------------\r\n";
    const int32_t count = counters.count[static_cast<std::size_t>(i)];
    text += kPrizeCategories[static_cast<std::size_t>(i)].label;
    text += count == 0 ? std::string("-") : std::to_string(count);
    if (i + 1 < kCategoryCount) text += "\r\n";
  }
  return text;
}

int32_t CurrentBetCount(const workflow::WorkingState& state) {
  if (state.counts.reduced_bets == 0) return 0;
  return std::clamp(state.counts.total_reduced, 0, state.reduced_system.RowCount());
}

CheckCounters CheckCurrentBets(const workflow::WorkingState& state, const Draw& draw,
                               core::Progress& progress) {
  return CheckBets(state.reduced_system, CurrentBetCount(state), draw, progress);
}

void LeftClickNumber(DrawGrid& grid, int number) {
  if (number < 1 || number > core::kMaxNumber) return;
  auto& selected = grid.number[static_cast<std::size_t>(number)];
  if (selected) {
    selected = false;
    grid.fixed[static_cast<std::size_t>(number)] = false;
    return;
  }
  if (std::count(grid.number.begin() + 1, grid.number.end(), true) < 5) selected = true;
}

void RightClickNumber(DrawGrid& grid, int number) {
  if (number < 1 || number > core::kMaxNumber) return;
  if (!grid.number[static_cast<std::size_t>(number)]) return;
  auto& fixed = grid.fixed[static_cast<std::size_t>(number)];
  if (fixed) {
    fixed = false;
  } else if (std::count(grid.fixed.begin() + 1, grid.fixed.end(), true) < 5) {
    fixed = true;
  }
}

void ClickStar(DrawGrid& grid, int star) {
  if (star < 1 || star > core::kMaxStar) return;
  auto& selected = grid.star[static_cast<std::size_t>(star)];
  if (selected) {
    selected = false;
  } else if (std::count(grid.star.begin() + 1, grid.star.end(), true) < 2) {
    selected = true;
  }
}

void ClearNumbers(DrawGrid& grid) {
  grid.number.fill(false);
  grid.fixed.fill(false);
}

Draw DrawFromGrid(const DrawGrid& grid) {
  Draw draw{};
  std::size_t place = 0;
  for (int m = 1; m <= core::kMaxNumber && place < 5; ++m) {
    if (grid.number[static_cast<std::size_t>(m)]) draw[place++] = static_cast<uint8_t>(m);
  }
  place = 5;
  for (int s = 1; s <= core::kMaxStar && place < 7; ++s) {
    if (grid.star[static_cast<std::size_t>(s)]) draw[place++] = static_cast<uint8_t>(s);
  }
  return draw;
}

DrawGrid GridFromDraw(const Draw& draw) {
  DrawGrid grid;
  for (std::size_t i = 0; i < 5; ++i) {
    if (draw[i] >= 1 && draw[i] <= core::kMaxNumber) grid.number[draw[i]] = true;
  }
  for (std::size_t i = 5; i < 7; ++i) {
    if (draw[i] >= 1 && draw[i] <= core::kMaxStar) grid.star[draw[i]] = true;
  }
  return grid;
}

void RandomDraw(DrawGrid& grid, bool numbers, bool stars, core::RandomGenerator& random) {
  if (numbers) {
    grid.number.fill(false);
    std::vector<uint8_t> free_numbers;
    int fixed_count = 0;
    for (int m = 1; m <= core::kMaxNumber; ++m) {
      if (grid.fixed[static_cast<std::size_t>(m)]) {
        grid.number[static_cast<std::size_t>(m)] = true;  // fixed numbers stay in the draw
        ++fixed_count;
      } else {
        free_numbers.push_back(static_cast<uint8_t>(m));
      }
    }
    const auto free_count = static_cast<int32_t>(free_numbers.size());
    for (int c = 0; c < 5 - fixed_count; ++c) {
      const int32_t other = random.NextIndex(free_count) - 1;
      std::swap(free_numbers[static_cast<std::size_t>(c)],
                free_numbers[static_cast<std::size_t>(other)]);
    }
    for (int c = 0; c < 5 - fixed_count; ++c) {
      grid.number[free_numbers[static_cast<std::size_t>(c)]] = true;
    }
  }
  if (stars) {
    grid.star.fill(false);
    std::array<uint8_t, core::kMaxStar> list{};
    for (int s = 0; s < core::kMaxStar; ++s)
      list[static_cast<std::size_t>(s)] = static_cast<uint8_t>(s + 1);
    for (int c = 0; c < 2; ++c) {
      std::swap(list[static_cast<std::size_t>(c)],
                list[static_cast<std::size_t>(random.NextIndex(core::kMaxStar) - 1)]);
    }
    grid.star[list[0]] = true;
    grid.star[list[1]] = true;
  }
}

}  // namespace kombira::analysis
