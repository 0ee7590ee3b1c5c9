/*
 * Tests the encoding of Euromillones bets for a portal post. It covers the ten 81-character
 * alphabets, EncodePortalBets turning each 7-cell bet row into seven characters joined by a UTF-8
 * middle dot, and the progress counter that encoding drives. It also covers DrawPortalCheck's
 * ten-digit check, which carries the chosen alphabet index, and the field order of the POST body.
 * A local Decode reads the text back the way the portal does, so round trips can be compared with
 * the stored bets.
 */
#include "portal/portal_encoding.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

namespace kombira::portal {
namespace {

using Bet = std::array<uint8_t, 7>;

// BetMatrix::Set takes 1-based row and column, hence b + 1 and c + 1 when copying each 0-based
// bet.
core::BetMatrix Store(const std::vector<Bet>& bets) {
  core::BetMatrix store(static_cast<int32_t>(bets.size()), 7);
  for (std::size_t b = 0; b < bets.size(); ++b) {
    for (int c = 0; c < 7; ++c) store.Set(static_cast<int32_t>(b + 1), c + 1, bets[b][c]);
  }
  return store;
}

// What the portal does with the text: split at the middle dot, look every character up.
std::vector<Bet> Decode(const std::string& text, int alphabet_index) {
  const std::string_view alphabet = PortalAlphabets()[alphabet_index];
  std::vector<Bet> bets;
  std::size_t start = 0;
  // Looping while start <= size also reads the group after the last dot. After that group, start
  // moves past the end and the loop stops. An empty text yields one empty group, which the size
  // check reports.
  while (start <= text.size()) {
    std::size_t end = text.find(kPortalBetSeparator, start);
    if (end == std::string::npos) end = text.size();
    const std::string group = text.substr(start, end - start);
    Bet bet{};
    EXPECT_EQ(group.size(), 7u) << group;
    for (std::size_t j = 0; j < 7 && j < group.size(); ++j) {
      // find gives a 0-based position and +1 turns it back into the value, so both numbers and
      // stars count from the alphabet's first character.
      bet[j] = static_cast<uint8_t>(alphabet.find(group[j]) + 1);
    }
    bets.push_back(bet);
    start = end + kPortalBetSeparator.size();
  }
  return bets;
}

// Logs every call in order, so tests can check when the counter was shown, hidden and set.
struct RecordingCounter : PortalCounter {
  std::vector<bool> shown;
  std::vector<int32_t> counts;
  void ShowCounter(bool visible) override { shown.push_back(visible); }
  void SetCounter(int32_t encoded) override { counts.push_back(encoded); }
};

// Each alphabet has 81 distinct characters from 33 to 126, none of them & = % + or space, which
// form encoding would treat as separators or escapes. The set check also requires the ten
// alphabets to differ.
TEST(PortalAlphabets, EightyOneDistinctPrintableCharactersThatAFormCannotSplit) {
  std::set<std::string_view> distinct;
  for (std::string_view alphabet : PortalAlphabets()) {
    ASSERT_EQ(alphabet.size(), 81u);
    EXPECT_EQ(std::set<char>(alphabet.begin(), alphabet.end()).size(), 81u);
    for (char c : alphabet) {
      EXPECT_TRUE(c >= 33 && c <= 126) << int(c);
      EXPECT_EQ(std::string_view("&=%+ ").find(c), std::string_view::npos) << c;
    }
    distinct.insert(alphabet);
  }
  EXPECT_EQ(distinct.size(), 10u);
}

// Bet {1,2,3,4,5,1,2} must give the alphabet's first five characters, then its first two: stars
// start from position 0 just as numbers do.
TEST(EncodePortalBets, LowestBetMapsToTheFirstCharactersOfTheChosenAlphabet) {
  const core::BetMatrix store = Store({{1, 2, 3, 4, 5, 1, 2}});
  for (int k = 0; k < 10; ++k) {
    const std::string_view alphabet = PortalAlphabets()[k];
    const std::string expected =
        std::string(alphabet.substr(0, 5)) + std::string(alphabet.substr(0, 2));
    EXPECT_EQ(EncodePortalBets(kPortalGameId, k, store, 1), expected) << k;
  }
}

// Three bets give 3 × 7 = 21 characters plus two 2-byte dots = 25 bytes. The first dot occupies
// bytes 7 and 8, and no dot follows the last bet.
TEST(EncodePortalBets, BetsAreJoinedByOneMiddleDotAndDecodeBack) {
  const std::vector<Bet> bets = {
      {1, 2, 3, 4, 5, 1, 2}, {46, 47, 48, 49, 50, 11, 12}, {7, 19, 23, 38, 44, 3, 9}};
  const core::BetMatrix store = Store(bets);
  for (int k = 0; k < 10; ++k) {
    const std::optional<std::string> text = EncodePortalBets(kPortalGameId, k, store, 3);
    ASSERT_TRUE(text);
    // 8N - 1 characters: the dot is two bytes in UTF-8.
    EXPECT_EQ(text->size(), 3u * 7 + 2u * 2);
    EXPECT_EQ(text->substr(7, 2), "\xC2\xB7");
    EXPECT_NE(text->substr(text->size() - 2), "\xC2\xB7");
    EXPECT_EQ(Decode(*text, k), bets) << k;
  }
}

// The count picks how many leading rows are sent. A count of 0 gives an empty string, not an empty
// optional.
TEST(EncodePortalBets, SendsOnlyTheCountedBetsAndNothingForNone) {
  const core::BetMatrix store = Store({{1, 2, 3, 4, 5, 1, 2}, {6, 7, 8, 9, 10, 3, 4}});
  EXPECT_EQ(EncodePortalBets(kPortalGameId, 0, store, 1)->size(), 7u);
  EXPECT_EQ(EncodePortalBets(kPortalGameId, 0, store, 0), "");
}

// With 450 bets the counter gets 200, then 400, then the final total 450. It is shown once before
// these and hidden once after them.
TEST(EncodePortalBets, CounterShowsEveryTwoHundredBetsThenTheTotalAndHides) {
  std::vector<Bet> bets(450, Bet{1, 2, 3, 4, 5, 1, 2});
  const core::BetMatrix store = Store(bets);
  RecordingCounter counter;
  ASSERT_TRUE(EncodePortalBets(kPortalGameId, 4, store, 450, &counter));
  EXPECT_EQ(counter.counts, (std::vector<int32_t>{200, 400, 450}));
  EXPECT_EQ(counter.shown, (std::vector<bool>{true, false}));
}

// Each case would index outside the alphabet table or the store: a star or number of 0, number 51,
// star 13, a count beyond or below the rows, alphabet 10 or -1, or another game. Every case must
// give no text.
TEST(EncodePortalBets, RefusesWhatWouldReadOutsideTheTableOrTheStore) {
  struct Case {
    const char* name;
    std::string_view game;
    int alphabet;
    Bet bet;
    int32_t count;
  };
  const Case cases[] = {
      {"stars not joined yet", kPortalGameId, 0, {1, 2, 3, 4, 5, 0, 0}, 1},
      {"number 51", kPortalGameId, 0, {1, 2, 3, 4, 51, 1, 2}, 1},
      {"number 0", kPortalGameId, 0, {0, 2, 3, 4, 5, 1, 2}, 1},
      {"star 13", kPortalGameId, 0, {1, 2, 3, 4, 5, 1, 13}, 1},
      {"count beyond the store", kPortalGameId, 0, {1, 2, 3, 4, 5, 1, 2}, 2},
      {"negative count", kPortalGameId, 0, {1, 2, 3, 4, 5, 1, 2}, -1},
      {"alphabet 10", kPortalGameId, 10, {1, 2, 3, 4, 5, 1, 2}, 1},
      {"alphabet -1", kPortalGameId, -1, {1, 2, 3, 4, 5, 1, 2}, 1},
      {"other game", "primitiva", 0, {1, 2, 3, 4, 5, 1, 2}, 1},
  };
  for (const Case& c : cases) {
    RecordingCounter counter;
    EXPECT_FALSE(EncodePortalBets(c.game, c.alphabet, Store({c.bet}), c.count, &counter)) << c.name;
    // A refusal may happen after the counter was shown, but it must not leave the counter visible.
    EXPECT_TRUE(counter.shown.empty() || counter.shown.back() == false) << c.name;
  }
  // A 5-cell position store is not a bet store.
  EXPECT_FALSE(EncodePortalBets(kPortalGameId, 0, core::BetMatrix(1, 5), 1));
}

// Checks that the check has ten characters, that position 5 holds the alphabet index and the other
// nine are 1–9, and that the same seed repeats the digits. Over 200 seeds, all ten alphabets must
// be drawn.
TEST(DrawPortalCheck, FiveDigitsThenTheAlphabetThenFourDigitsRepeatableBySeed) {
  std::set<int> alphabets;
  for (uint64_t seed = 0; seed < 200; ++seed) {
    core::RandomGenerator random;
    random.Restart(seed);
    const PortalCheck check = DrawPortalCheck(random);
    ASSERT_EQ(check.digits.size(), 10u);
    for (int i = 0; i < 10; ++i) {
      if (i == 5) continue;
      EXPECT_TRUE(check.digits[i] >= '1' && check.digits[i] <= '9') << check.digits;
    }
    EXPECT_EQ(check.digits[5] - '0', check.alphabet_index);
    alphabets.insert(check.alphabet_index);

    core::RandomGenerator again;
    again.Restart(seed);
    EXPECT_EQ(DrawPortalCheck(again).digits, check.digits);
  }
  EXPECT_EQ(alphabets.size(), 10u);
}

// Twenty clock-seeded generators must not all draw the same digits.
TEST(DrawPortalCheck, ClockSeededSendsDrawTheirOwnDigits) {
  std::set<std::string> drawn;
  for (int i = 0; i < 20; ++i) {
    core::RandomGenerator random;
    random.SeedFromClock();
    drawn.insert(DrawPortalCheck(random).digits);
  }
  EXPECT_GT(drawn.size(), 1u);
}

// Fields are joined by & in a fixed order with apuestas last. The encoded bets are inserted as
// they are, middle-dot bytes included.
TEST(BuildPortalPostBody, FieldsInOrderWithNothingBetween) {
  const PortalCheck check{"1234567891", 6};
  EXPECT_EQ(BuildPortalPostBody(kPortalGameId, check, 2, "abcdefg\xC2\xB7hijklmn"),
            "juego=euromillones&origen=zavurudavevo&check=1234567891&check2=2&version=1.5"
            "&apuestas=abcdefg\xC2\xB7hijklmn");
}

}  // namespace
}  // namespace kombira::portal
