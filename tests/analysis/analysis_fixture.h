#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/bet_matrix.h"

namespace kombira::analysis::testing {

using Bet = std::array<uint8_t, 7>;

// A 7-cell store holding the given bets as rows 1..n.
inline core::BetMatrix Bets(const std::vector<Bet>& bets) {
  core::BetMatrix store(static_cast<int32_t>(bets.size()), 7);
  for (std::size_t i = 0; i < bets.size(); ++i) {
    for (int c = 0; c < 7; ++c) {
      store.Set(static_cast<int32_t>(i + 1), c + 1, bets[i][static_cast<std::size_t>(c)]);
    }
  }
  return store;
}

// Splits a CR LF text into its lines.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
}

}  // namespace kombira::analysis::testing
