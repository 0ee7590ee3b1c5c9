#include "workflow/combination.h"

#include <algorithm>
#include <array>
#include <span>

#include "core/binomial.h"
#include "workflow/counts.h"

namespace kombira::workflow {

namespace {

constexpr int kRows = 9;
constexpr int kColumns = 6;

// Flags 1..count of `selected` (index 0 unused) become `wanted` different values drawn at random:
// the first `wanted` places of 1..count, each swapped with a random place.
void PickRandom(std::span<bool> selected, int count, int wanted, core::RandomGenerator& random) {
  std::fill(selected.begin(), selected.end(), false);
  wanted = std::clamp(wanted, 0, count);
  std::array<int, 51> list{};
  for (int i = 1; i <= count; ++i) list[static_cast<size_t>(i)] = i;
  random.SeedFromClock();
  for (int c = 1; c <= wanted; ++c)
    std::swap(list[static_cast<size_t>(c)], list[static_cast<size_t>(random.NextIndex(count))]);
  for (int c = 1; c <= wanted; ++c)
    selected[static_cast<size_t>(list[static_cast<size_t>(c)])] = true;
}

// The numbers first, first + step, ... up to last take the opposite of the first one's state.
void ToggleLine(WorkingState& state, int first, int last, int step) {
  const bool select = !state.number_selected[static_cast<size_t>(first)];
  for (int n = first; n <= last; n += step) state.number_selected[static_cast<size_t>(n)] = select;
}

}  // namespace

void ToggleNumber(WorkingState& state, int number) {
  if (number < 1 || number > core::kMaxNumber) return;
  state.number_selected[static_cast<size_t>(number)] =
      !state.number_selected[static_cast<size_t>(number)];
}

void ToggleStar(WorkingState& state, int star) {
  if (star < 1 || star > core::kMaxStar) return;
  state.star_selected[static_cast<size_t>(star)] = !state.star_selected[static_cast<size_t>(star)];
}

void ToggleRow(WorkingState& state, int row) {
  if (row < 0 || row >= kRows) return;
  ToggleLine(state, row + 1, core::kMaxNumber, kRows);
}

void ToggleColumn(WorkingState& state, int column) {
  if (column < 0 || column >= kColumns) return;
  const int first = kRows * column + 1;
  ToggleLine(state, first, std::min(first + kRows - 1, core::kMaxNumber), 1);
}

void SelectAllNumbers(WorkingState& state) {
  for (int n = 1; n <= core::kMaxNumber; ++n) state.number_selected[static_cast<size_t>(n)] = true;
}

void SelectAllStars(WorkingState& state) {
  for (int s = 1; s <= core::kMaxStar; ++s) state.star_selected[static_cast<size_t>(s)] = true;
}

void PickRandomNumbers(WorkingState& state, int wanted) {
  PickRandom(state.number_selected, core::kMaxNumber, wanted, state.random);
}

void PickRandomStars(WorkingState& state, int wanted) {
  PickRandom(state.star_selected, core::kMaxStar, wanted, state.random);
}

int32_t InitialBetsOfGrid(const WorkingState& state) {
  if (SelectedStarCount(state) < 2) return 0;
  return static_cast<int32_t>(core::BinomialCount(SelectedNumberCount(state), 5));
}

void RefreshInitialCount(WorkingState& state) {
  if (SelectedStarCount(state) < 2 || state.base_mode == BaseMode::FromZero)
    state.counts.initial_bets = InitialBetsOfGrid(state);
  RefreshTotals(state);
}

std::string CombinationCaption(const WorkingState& state) {
  const core::UiLanguage language = state.ui_language;
  return std::to_string(SelectedNumberCount(state)) +
         core::Tr(language, " Números y ", " Numbers and ") +
         std::to_string(SelectedStarCount(state)) + core::Tr(language, " Estrellas", " Stars");
}

bool SwitchClearsPickedNumbers(const WorkingState& state, BaseMode mode) {
  return state.base_mode == BaseMode::FromZero && mode == BaseMode::FromFile &&
         (SelectedNumberCount(state) > 0 || SelectedStarCount(state) > 0);
}

std::string PickedNumbersWillBeClearedQuestion(core::UiLanguage language) {
  return core::Tr(language,
                  "Los números y estrellas elegidos se borrarán para importar un fichero de "
                  "apuestas. ¿ Desea continuar ?",
                  "The numbers and stars you picked will be cleared to import a file of tickets. "
                  "Continue ?");
}

}  // namespace kombira::workflow
