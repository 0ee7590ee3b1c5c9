#include "workflow/calculation.h"

#include <limits>
#include <new>
#include <stdexcept>

#include "core/combinations.h"
#include "core/message_catalog.h"
#include "filters/apply_filters.h"
#include "filters/filter_passes.h"
#include "filters/filter_set.h"
#include "filters/filter_texts.h"
#include "reduction/pass_rules.h"
#include "workflow/base_import.h"
#include "workflow/busy_scope.h"
#include "workflow/combination.h"
#include "workflow/counts.h"

namespace kombira::workflow {

namespace {

using core::Tr;

// A failure that ends the calculation through its recovery path with this description.
class CalculationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a whole 32-bit number from an option box the way the reduction reads it; an empty,
// malformed or out-of-range text is a failure.
int32_t ReadWholeNumber(const std::string& text, core::UiLanguage language) {
  const std::optional<int64_t> value = reduction::ParseBoxValue(text);
  if (!value || *value < std::numeric_limits<int32_t>::min() ||
      *value > std::numeric_limits<int32_t>::max()) {
    throw CalculationError(Tr(language, "el número de apuestas \"", "the number of tickets \"") +
                           text + Tr(language, "\" no es válido", "\" is not valid"));
  }
  return static_cast<int32_t>(*value);
}

void BuildSelectedNumbers(WorkingState& state) {
  state.selected_numbers.clear();
  for (int n = 1; n <= 50; ++n)
    if (state.number_selected[n]) state.selected_numbers.push_back(static_cast<uint8_t>(n));
}

// Translates the imported base (numbers) into positions of the selected numbers.
void BuildInitialFromImport(WorkingState& state) {
  uint8_t position_of[51] = {};
  for (size_t p = 0; p < state.selected_numbers.size(); ++p)
    position_of[state.selected_numbers[p]] = static_cast<uint8_t>(p + 1);
  const int32_t rows = state.imported_count;
  state.initial_system.Allocate(rows, 5);
  for (int32_t b = 1; b <= rows; ++b) {
    const uint8_t* numbers = state.imported_base.Row(b);
    uint8_t* positions = state.initial_system.Row(b);
    for (int c = 0; c < 5; ++c) {
      const uint8_t number = numbers[c];
      if (number < 1 || number > 50 || position_of[number] == 0) {
        throw CalculationError(Tr(state.ui_language,
                                  "la base importada contiene un número no seleccionado",
                                  "the imported base holds a number that is not selected"));
      }
      positions[c] = position_of[number];
    }
  }
}

void CopyUnremovedRows(WorkingState& state, int32_t filtered) {
  if (filtered == state.initial_system.RowCount()) {
    // Nothing was removed: the initial rows are the filtered system as they stand.
    state.filtered_system = std::move(state.initial_system);
    state.initial_system.Free();
    return;
  }
  state.filtered_system.Allocate(filtered, 5);
  const int32_t rows = state.initial_system.RowCount();
  uint8_t* out = state.filtered_system.Data();
  const uint8_t* in = state.initial_system.Data();
  for (int32_t b = 0; b < rows; ++b, in += 5) {
    if (state.removal_marks[static_cast<size_t>(b)] != 0) continue;
    for (int c = 0; c < 5; ++c) out[c] = in[c];
    out += 5;
  }
}

void KeepFirstAsReduced(WorkingState& state) {
  const int32_t kept = reduction::KeepFirstBets(state.counts.filtered_bets, state.reduction);
  if (kept < 1) {
    throw CalculationError(Tr(state.ui_language, "el porcentaje elegido no deja ninguna apuesta",
                              "the chosen percentage leaves no tickets"));
  }
  state.reduced_system.Allocate(kept, 7);
  for (int32_t b = 1; b <= kept; ++b) {
    const uint8_t* positions = state.filtered_system.Row(b);
    uint8_t* numbers = state.reduced_system.Row(b);
    for (int c = 0; c < 5; ++c) numbers[c] = state.selected_numbers[positions[c] - 1u];
  }
  state.counts.reduced_bets = kept;
}

void CoverAsReduced(WorkingState& state, CalculationUi& ui) {
  reduction::ReductionInput input;
  input.selected_numbers = &state.selected_numbers;
  input.filtered_system = &state.filtered_system;
  input.full_system_intact = state.full_system_intact;
  input.language = state.ui_language;
  reduction::ReductionResult result = ui.ShowReductionWindow([&](reduction::ReductionView& view) {
    return reduction::RunReduction(input, state.reduction, view);
  });
  state.completed_cycles = result.cycles;
  state.best_cycle = result.best_cycle;
  state.compacted_from = result.compacted_from;
  state.reduced_system = std::move(result.reduced);
  state.counts.reduced_bets = result.reduced_count;
}

void FreeTemporaryStores(WorkingState& state) {
  std::vector<uint8_t>().swap(state.removal_marks);
  state.initial_system.Free();
}

}  // namespace

CalculationOutcome RunCalculation(WorkingState& state, CalculationUi& ui,
                                  core::Progress& progress) {
  const core::UiLanguage language = state.ui_language;
  if (SelectedNumberCount(state) < 5) {
    ui.ShowMessage(core::Message(core::MessageId::kTooFewNumbers, language), MessageKind::Warning);
    return CalculationOutcome::Refused;
  }
  if (SelectedStarCount(state) < 2) {
    ui.ShowMessage(core::Message(core::MessageId::kTooFewStars, language), MessageKind::Warning);
    return CalculationOutcome::Refused;
  }
  if (const int group = filters::CheckBetGroupsLoaded(state.filters); group != 0) {
    ui.ShowMessage(filters::BetGroupsNotLoadedWarning(group, language), MessageKind::Warning);
  }

  state.base_saved = false;
  try {
    BusyScope busy(state, ui);
    if (state.base_mode == BaseMode::FromZero) {
      RefreshInitialCounts(state);
      ui.ShowCounts(state.counts);
    }
    BuildSelectedNumbers(state);

    busy.Lock();
    state.eliminated_by_filter.fill(0);
    for (int f = 1; f <= filters::kFilterCount; ++f) ui.SetEliminatedLabel(f, std::nullopt);
    progress.SetCaption(Tr(language, "Analizando ...", "Generating ..."));
    busy.ShowWaitPanel();
    progress.Yield();

    int32_t rows = 0;
    if (state.base_mode == BaseMode::FromFile) {
      BuildInitialFromImport(state);
      rows = state.imported_count;
    } else {
      rows = core::GenerateCombinations(5, static_cast<int>(state.selected_numbers.size()),
                                        state.initial_system, progress);
    }
    state.removal_marks.assign(static_cast<size_t>(rows), 0);
    filters::FilterRun run{state.initial_system, state.selected_numbers, state.removal_marks,
                           progress};
    const int32_t removed = filters::ApplyFilters(
        state.filters, run, state.eliminated_by_filter,
        [&](int filter) { progress.SetCaption(filters::FilterProgressText(filter, language)); });
    state.full_system_intact = state.base_mode == BaseMode::FromZero && removed == 0;
    state.counts.filtered_bets = rows - removed;

    RefreshTotals(state);
    busy.Unlock();
    busy.HideWaitPanel();
    ui.ShowCounts(state.counts);
    for (int f = 1; f <= filters::kFilterCount; ++f) {
      if (state.filters.IsActive(f)) ui.SetEliminatedLabel(f, state.eliminated_by_filter[f - 1]);
    }

    if (state.counts.filtered_bets == 0) {
      FreeTemporaryStores(state);
      RefreshTotals(state);
      ui.ShowCounts(state.counts);
      ui.ShowMessage(core::Message(core::MessageId::kNoBetsAfterFilters, language),
                     MessageKind::Error);
      return CalculationOutcome::NoFilteredBets;
    }
    if (state.reduction.exact_count &&
        state.counts.filtered_bets <
            ReadWholeNumber(state.reduction.requested_bets_text, language)) {
      FreeTemporaryStores(state);
      ui.ShowMessage(Tr(language,
                        "ERROR: HA ELEGIDO REDUCIR CON NUMERO EXACTO DE APUESTAS Y DICHO NUMERO "
                        "SUPERA EL SISTEMA CONDICIONADO GENERADO, CAMBIE EL NUMERO",
                        "ERROR: REQUESTED NUMBER OF TICKETS EXCEEDS FILTERING SYSTEM"),
                     MessageKind::Error);
      ui.FocusRequestedBets();
      return CalculationOutcome::ExactCountTooLarge;
    }

    CopyUnremovedRows(state, state.counts.filtered_bets);
    FreeTemporaryStores(state);

    state.completed_cycles = 0;
    state.best_cycle = 0;
    state.compacted_from = 0;
    if (state.reduction.reduction_type < reduction::kTypeFourOfFive ||
        state.reduction.reduction_type > reduction::kTypeTwoOfFive) {
      KeepFirstAsReduced(state);
    } else {
      CoverAsReduced(state, ui);
    }
    ui.ShowCounts(state.counts);

    if (state.base_mode == BaseMode::FromFile && state.reduction.keep_imported_stars) {
      JoinImportedStars(state, state.reduced_system, state.counts.reduced_bets);
    } else {
      reduction::CombineStars(state.reduced_system, state.counts.reduced_bets, SelectedStars(state),
                              state.reduction.star_mode, state.random);
    }
    RefreshTotals(state);
    ui.ShowCounts(state.counts);
    return CalculationOutcome::Completed;
  } catch (const std::exception& failure) {
    // One way out for anything unexpected: the busy scope has given the window back; free what
    // this run allocated and reset its counts before telling the user.
    const std::string description = dynamic_cast<const std::bad_alloc*>(&failure) != nullptr
                                        ? core::OutOfMemoryText(language)
                                        : failure.what();
    FreeTemporaryStores(state);
    state.counts.filtered_bets = 0;
    state.counts.reduced_bets = 0;
    state.counts.filtered_price_blank = true;
    state.counts.reduced_price_blank = true;
    RefreshTotals(state);
    ui.ShowCounts(state.counts);
    ui.ShowMessage("ERROR: " + description, MessageKind::Error);
    return CalculationOutcome::Failed;
  }
}

}  // namespace kombira::workflow
