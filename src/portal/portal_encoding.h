#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/bet_matrix.h"
#include "core/random.h"

namespace kombira::portal {

// The only game this program sends, and the fixed form values the portal expects.
inline constexpr std::string_view kPortalGameId = "euromillones";
inline constexpr std::string_view kPortalOrigin = "zavurudavevo";
inline constexpr std::string_view kPortalVersion = "1.5";
inline constexpr int kPortalAlphabetCount = 10;
inline constexpr int kPortalAlphabetLength = 81;
// Between two encoded bets: U+00B7 MIDDLE DOT, sent as UTF-8.
inline constexpr std::string_view kPortalBetSeparator = "\xC2\xB7";
// The counter next to the status box is refreshed every this many encoded bets.
inline constexpr int32_t kPortalCounterStep = 200;

// The ten alphabets shared with the portal: 81 distinct characters each, codes 33..126.
const std::array<std::string_view, kPortalAlphabetCount>& PortalAlphabets();

// The encoding counter of the status window.
class PortalCounter {
 public:
  virtual ~PortalCounter() = default;
  virtual void ShowCounter(bool visible) = 0;
  // Shows the number of bets encoded so far and lets the window repaint.
  virtual void SetCounter(int32_t encoded) = 0;
};

// The `apuestas` form value: every bet 1..bet_count of the store (7 cells: numbers 1-50, stars
// 1-12) as seven characters of alphabet `alphabet_index`, bets joined by the middle dot.
// nullopt for an unknown game id, an alphabet index outside 0..9, a count beyond the store or a
// cell outside its range (a store the calculation did not finish must not read past the table).
std::optional<std::string> EncodePortalBets(std::string_view game_id, int alphabet_index,
                                            const core::BetMatrix& reduced_system,
                                            int32_t bet_count, PortalCounter* counter = nullptr);

// The `check` value: five digits 1-9, the alphabet index, four digits 1-9.
struct PortalCheck {
  std::string digits;
  int alphabet_index = 0;
};

// Draws the check digits and the alphabet from `random`; the caller seeds it (from the clock
// for a real send, with a fixed seed in tests).
PortalCheck DrawPortalCheck(core::RandomGenerator& random);

// "juego=...&origen=...&check=...&check2=...&version=...&apuestas=..." with the values as they
// are: none of them can hold "&", "=", "%", "+" or a blank, so none needs escaping.
std::string BuildPortalPostBody(std::string_view game_id, const PortalCheck& check,
                                int32_t bet_count, std::string_view encoded_bets);

}  // namespace kombira::portal
