#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <numeric>
#include <vector>

#include "core/bet_matrix.h"
#include "core/combinations.h"
#include "filters/filter_passes.h"

namespace kombira::filters::testing {

using Combination = std::array<int, 5>;

// A candidate store built from explicit rows of positions, with its selection and marks.
struct Candidates : core::Progress {
  core::BetMatrix rows;
  std::vector<uint8_t> selected;
  std::vector<uint8_t> marks;
  int yields = 0;

  void Yield() override { ++yields; }
  FilterRun Run() { return FilterRun{rows, selected, marks, *this}; }

  // The rows still unmarked, as numbers.
  std::vector<Combination> Kept() const {
    std::vector<Combination> kept;
    for (int32_t b = 1; b <= rows.RowCount(); ++b) {
      if (marks[b - 1] != 0) continue;
      Combination c{};
      for (int i = 0; i < 5; ++i) c[i] = selected[rows.Get(b, i + 1) - 1];
      kept.push_back(c);
    }
    return kept;
  }

  bool IsKept(int32_t row) const { return marks[row - 1] == 0; }
};

// Selection 1..50, so positions are the numbers themselves.
inline Candidates FromNumbers(std::initializer_list<Combination> combinations) {
  Candidates c;
  c.selected.resize(50);
  std::iota(c.selected.begin(), c.selected.end(), uint8_t{1});
  c.rows.Allocate(static_cast<int32_t>(combinations.size()), 5);
  int32_t b = 1;
  for (const Combination& combination : combinations) {
    for (int i = 0; i < 5; ++i) c.rows.Set(b, i + 1, static_cast<uint8_t>(combination[i]));
    ++b;
  }
  c.marks.assign(combinations.size(), 0);
  return c;
}

// Every combination of the given ascending selection, in rank order.
inline Candidates AllOf(std::vector<uint8_t> selection) {
  Candidates c;
  c.selected = std::move(selection);
  core::GenerateCombinations(5, static_cast<int>(c.selected.size()), c.rows);
  c.marks.assign(static_cast<std::size_t>(c.rows.RowCount()), 0);
  return c;
}

inline CountFlags Counts(std::initializer_list<int> accepted) {
  CountFlags flags{};
  for (int count : accepted) flags[count] = 1;
  return flags;
}

inline FigureFlags Figures(std::initializer_list<int> accepted) {
  FigureFlags flags{};
  for (int figure : accepted) flags[figure - 1] = 1;
  return flags;
}

inline NumberFlags Numbers(std::initializer_list<int> numbers) {
  NumberFlags flags{};
  for (int n : numbers) flags[n - 1] = 1;
  return flags;
}

inline NumberFlags Range(int first, int last) {
  NumberFlags flags{};
  for (int n = first; n <= last; ++n) flags[n - 1] = 1;
  return flags;
}

// One candidate per row, for table-driven cases: true when the pass keeps it.
template <typename Settings, typename Pass>
bool Keeps(const Settings& settings, Pass pass, const Combination& combination) {
  Candidates c = FromNumbers({combination});
  FilterRun run = c.Run();
  pass(settings, run);
  return c.IsKept(1);
}

// The figure 1..7 a pass gives a combination: the one whose flag alone lets it through.
template <typename Settings, typename Pass>
int AcceptedFigure(FigureFlags Settings::*figures, Pass pass, const Combination& combination) {
  for (int figure = 1; figure <= 7; ++figure) {
    Settings settings;
    settings.*figures = Figures({figure});
    if (Keeps(settings, pass, combination)) return figure;
  }
  return 0;
}

}  // namespace kombira::filters::testing
