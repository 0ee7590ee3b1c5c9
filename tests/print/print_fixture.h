#pragma once

#include <QGuiApplication>
#include <QLocale>
#include <array>
#include <cstdint>
#include <vector>

#include "core/bet_matrix.h"
#include "workflow/working_state.h"

namespace kombira::print::testing {

// Fonts (for the PDF) need a GUI application; the tests run on the offscreen platform.
inline void EnsureGuiApplication() {
  static int argc = 1;
  static char name[] = "tests_print";
  static char* argv[] = {name, nullptr};
  if (QGuiApplication::instance() == nullptr) new QGuiApplication(argc, argv);
}

inline const QLocale kSpain(QLocale::Spanish, QLocale::Spain);
inline const QLocale kBritain(QLocale::English, QLocale::UnitedKingdom);

// The first `count` combinations of five of 1..50 in lexicographic order, each with the stars
// 1 and 2 (or no stars with `stars` false): a system whose every line is known.
inline core::BetMatrix Bets(int32_t count, bool stars = true) {
  core::BetMatrix bets(count, 7);
  std::array<int, 5> c{1, 2, 3, 4, 5};
  for (int32_t r = 1; r <= count; ++r) {
    for (int i = 0; i < 5; ++i) bets.Set(r, i + 1, static_cast<uint8_t>(c[i]));
    bets.Set(r, 6, stars ? 1 : 0);
    bets.Set(r, 7, stars ? 2 : 0);
    int i = 4;
    while (i >= 0 && c[i] == 50 - (4 - i)) --i;
    if (i < 0) break;
    ++c[i];
    for (int j = i + 1; j < 5; ++j) c[j] = c[j - 1] + 1;
  }
  return bets;
}

// A calculated state of seven numbers and three stars with two filters on and a compaction, its
// reduced system replaced by `bets`.
inline workflow::WorkingState CalculatedState(core::UiLanguage language, core::BetMatrix bets) {
  workflow::WorkingState state;
  state.ui_language = language;
  for (int n = 1; n <= 7; ++n) state.number_selected[static_cast<std::size_t>(n)] = true;
  for (int s = 1; s <= 3; ++s) state.star_selected[static_cast<std::size_t>(s)] = true;
  state.filters.active[1] = 1;  // tens
  state.filters.active[4] = 1;  // odd and even
  state.eliminated_by_filter[1] = 1200;
  state.eliminated_by_filter[4] = 5;
  state.reduction.reduction_type = 1;
  state.completed_cycles = 20;
  state.best_cycle = 3;
  state.compacted_from = 1500;
  state.counts = {21, 16, bets.RowCount(), 3, 63, 48, bets.RowCount() * 3, false, false};
  state.bet_price = 2.5;
  state.reduced_system = std::move(bets);
  return state;
}

}  // namespace kombira::print::testing
