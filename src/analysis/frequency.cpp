#include "analysis/frequency.h"

#include <algorithm>
#include <cstdio>

#include "analysis/text_width.h"

namespace kombira::analysis {

using core::Tr;

namespace {

// A text in a ten-character column: its own width can never exceed the column, but a longer
// one must not make the fill negative.
std::string Column(const std::string& text) {
  const std::size_t length = CharCount(text);
  return text + std::string(length < 10 ? 10 - length : 0, ' ');
}

std::string Cell(int value, const std::string& text) {
  return text.empty() ? std::to_string(value) + " --" + std::string(8, ' ')
                      : std::to_string(value) + " " + Column(text);
}

}  // namespace

FrequencyTallies TallyFrequencies(const core::BetMatrix& bets, int32_t count) {
  FrequencyTallies tallies;
  if (bets.CellCount() < 7) count = 0;
  count = std::clamp(count, 0, bets.RowCount());
  tallies.bets = count;
  for (int32_t i = 1; i <= count; ++i) {
    const uint8_t* cells = bets.Row(i);
    for (int c = 0; c < 5; ++c) {
      if (cells[c] >= 1 && cells[c] <= core::kMaxNumber) ++tallies.numbers[cells[c]];
    }
    for (int c = 5; c < 7; ++c) {
      if (cells[c] >= 1 && cells[c] <= core::kMaxStar) ++tallies.stars[cells[c]];
    }
    if (cells[5] >= 1 && cells[5] <= core::kMaxStar && cells[6] >= 1 &&
        cells[6] <= core::kMaxStar) {
      ++tallies.star_pairs[cells[5]][cells[6]];
    }
  }
  return tallies;
}

FrequencyTallies TallyFrequencies(const workflow::WorkingState& state) {
  return TallyFrequencies(state.reduced_system, state.counts.total_reduced);
}

std::string TallyText(int64_t counter, int32_t bets, TallyDisplay display,
                      const core::NumberFormat& format) {
  if (counter <= 0) return {};
  if (display == TallyDisplay::Counts) return std::to_string(counter);
  if (bets <= 0) return {};
  // 64-bit product: a count of millions times 100 does not fit in 32 bits.
  const double percent = static_cast<double>(counter * 100) / static_cast<double>(bets);
  return core::TrimmedDecimal(percent, 2, format.decimal_point, core::Rounding::HalfToEven) + " %";
}

std::array<std::string, 51> NumberTexts(const FrequencyTallies& tallies, TallyDisplay display,
                                        const core::NumberFormat& format) {
  std::array<std::string, 51> texts;
  for (int m = 1; m <= core::kMaxNumber; ++m) {
    texts[static_cast<std::size_t>(m)] =
        TallyText(tallies.numbers[static_cast<std::size_t>(m)], tallies.bets, display, format);
  }
  return texts;
}

std::array<std::string, 13> StarTexts(const FrequencyTallies& tallies, TallyDisplay display,
                                      const core::NumberFormat& format) {
  std::array<std::string, 13> texts;
  for (int s = 1; s <= core::kMaxStar; ++s) {
    texts[static_cast<std::size_t>(s)] =
        TallyText(tallies.stars[static_cast<std::size_t>(s)], tallies.bets, display, format);
  }
  return texts;
}

std::string StarPairsText(const core::BetMatrix& bets, int32_t count) {
  return StarPairsText(TallyFrequencies(bets, count));
}

std::string StarPairsText(const FrequencyTallies& tallies) {
  const auto& pairs = tallies.star_pairs;
  std::string text;
  int line = 0;
  for (int a = 1; a <= core::kMaxStar; ++a) {
    for (int b = 1; b <= core::kMaxStar; ++b) {
      const int64_t n = pairs[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
      if (n <= 0) continue;
      char head[32];
      std::snprintf(head, sizeof head, "%02d. %02d - %02d: ", ++line, a, b);
      text += head + std::to_string(n) + "\r\n";
    }
  }
  return text;
}

std::string FrequencyReport(const std::array<std::string, 51>& number_texts,
                            const std::array<std::string, 13>& star_texts,
                            core::UiLanguage language) {
  std::string text;
  text += Tr(language, "KOMBIRA ANALISIS:", "ANALYSIS KOMBIRA:");
  text += "\r\n\r\n";
  text += Tr(language, "NUMEROS:", "NUMBERS:");
  text += "\r\n\r\n";
  for (int r = 0; r <= 8; ++r) {
    for (int column = 0; column < 6; ++column) {
      const int m = r + 1 + 9 * column;
      if (m > core::kMaxNumber) break;
      text += Cell(m, number_texts[static_cast<std::size_t>(m)]);
    }
    text += "\r\n";
  }
  text += "\r\n\r\n";
  text += Tr(language, "ESTRELLAS:", "STARS:");
  text += "\r\n\r\n";
  for (int r = 0; r <= 3; ++r) {
    for (int column = 0; column < 3; ++column) {
      const int s = r + 1 + 4 * column;
      text += ' ';
      text += Cell(s, star_texts[static_cast<std::size_t>(s)]);
    }
    text += "\r\n";
  }
  return text;
}

}  // namespace kombira::analysis
