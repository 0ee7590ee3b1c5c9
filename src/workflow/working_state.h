#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/bet_matrix.h"
#include "core/random.h"
#include "core/universe.h"
#include "filters/filter_set.h"
#include "reduction/reduction_options.h"

namespace kombira::workflow {

enum class BaseMode { FromZero, FromFile };

// The counts of the main window. Prices (count x bet price) and the combination caption
// (CombinationCaption, from the grids) are formatted when shown.
struct CountsPanel {
  int32_t initial_bets = 0;
  int32_t filtered_bets = 0;
  int32_t reduced_bets = 0;
  int32_t star_factor = 0;
  int32_t total_initial = 0;
  int32_t total_filtered = 0;
  int32_t total_reduced = 0;
  // After a failed calculation the filtered and reduced prices are left blank.
  bool filtered_price_blank = false;
  bool reduced_price_blank = false;
};

// Everything one open main window works on. Plain data: the window, the command-line tool and
// the tests build one and call the same free functions.
struct WorkingState {
  // The combination on the grids.
  std::array<bool, 51> number_selected{};  // index 1..50
  std::array<bool, 13> star_selected{};    // index 1..12

  // Stores rebuilt by a calculation or an import.
  std::vector<uint8_t> selected_numbers;  // ascending; position p is selected_numbers[p - 1]
  core::BetMatrix initial_system;         // positions, 5 cells
  std::vector<uint8_t> removal_marks;     // one per initial row, 1 = removed
  core::BetMatrix filtered_system;        // positions, 5 cells
  core::BetMatrix reduced_system;         // numbers and stars, 7 cells
  core::BetMatrix imported_base;          // numbers, 5 cells, ascending rank order
  int32_t imported_count = 0;
  // Two per imported row: the stars of the first bet of the file with those numbers (the lower
  // first), 0 when the reader gave none.
  std::vector<uint8_t> imported_stars;
  // The imported bets, their stars and their count, dropped together.
  void FreeImportedBase() {
    imported_base.Free();
    imported_stars.clear();
    imported_stars.shrink_to_fit();
    imported_count = 0;
  }
  core::Tallies tallies;

  filters::FilterSet filters;
  std::array<int32_t, filters::kFilterCount> eliminated_by_filter{};
  bool full_system_intact = false;

  reduction::ReductionOptions reduction;
  int32_t completed_cycles = 0;  // of the last covering reduction
  int32_t best_cycle = 0;
  int32_t compacted_from = 0;  // the cycles' count when a compaction followed them, else 0

  CountsPanel counts;
  std::array<uint8_t, 7> winning_draw{1, 2, 3, 4, 5, 6, 7};
  BaseMode base_mode = BaseMode::FromZero;
  bool base_saved = true;
  bool busy = false;
  core::UiLanguage ui_language = core::kSpanish;
  double bet_price = 2.5;
  std::string receptor_code;

  core::RandomGenerator random;  // clock-seeded draws (random picks, "Random" stars)
};

// The selected stars in ascending order.
std::vector<uint8_t> SelectedStars(const WorkingState& state);
int SelectedNumberCount(const WorkingState& state);
int SelectedStarCount(const WorkingState& state);

}  // namespace kombira::workflow
