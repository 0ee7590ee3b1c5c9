#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kombira::core {

// A rectangular store of bets: rows numbered from 1, cells from 1, one unsigned byte per cell,
// kept as one flat row-major array so that millions of rows scan quickly. The same type holds
// bets as numbers (7 cells: five numbers then two stars) and bets as positions into the selected
// numbers (5 cells).
class BetMatrix {
 public:
  BetMatrix() = default;
  BetMatrix(int32_t rows, int cells) { Allocate(rows, cells); }

  // Replaces any previous content with rows x cells zero bytes. Throws std::bad_alloc when the
  // machine cannot hold it; the store is then left empty.
  void Allocate(int32_t rows, int cells);
  void Free();

  int32_t RowCount() const { return m_rows; }
  int CellCount() const { return m_cells; }
  bool Empty() const { return m_rows == 0; }

  uint8_t Get(int32_t bet, int cell) const { return m_data[Index(bet, cell)]; }
  void Set(int32_t bet, int cell, uint8_t value) { m_data[Index(bet, cell)] = value; }

  // Pointer to cell 1 of a row; the row's cells follow contiguously.
  uint8_t* Row(int32_t bet) { return m_data.data() + Index(bet, 1); }
  const uint8_t* Row(int32_t bet) const { return m_data.data() + Index(bet, 1); }

  uint8_t* Data() { return m_data.data(); }
  const uint8_t* Data() const { return m_data.data(); }

 private:
  std::size_t Index(int32_t bet, int cell) const {
    return static_cast<std::size_t>(bet - 1) * static_cast<std::size_t>(m_cells) +
           static_cast<std::size_t>(cell - 1);
  }

  std::vector<uint8_t> m_data;
  int32_t m_rows = 0;
  int m_cells = 0;
};

// How many times each number and star occurred in the last bets file read.
struct Tallies {
  int32_t numbers[51] = {};  // index 1..50
  int32_t stars[13] = {};    // index 1..12

  void Clear();
  void Tally(int number) { ++numbers[number]; }
  void TallyStar(int star) { ++stars[star]; }
};

// Sorts values[low..high] in place, ascending. Values that move pass through a 32-bit integer
// (rounded half to even); the callers only sort whole numbers, so that never changes them.
void SortAscending(double* values, int low, int high);

}  // namespace kombira::core
