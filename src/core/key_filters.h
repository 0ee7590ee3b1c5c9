#pragma once

#include <optional>
#include <string_view>

namespace kombira::core {

inline constexpr char32_t kBackspaceKey = 8;
inline constexpr char32_t kEscapeKey = 27;

// Number boxes: digits, Backspace and Escape pass; anything else is discarded (nullopt).
std::optional<char32_t> DigitKeyFilter(char32_t key);

// The price box: digits, "." and ",", Backspace and Escape pass; a second "," is discarded.
std::optional<char32_t> DecimalKeyFilter(std::u32string_view current_text, char32_t key);

}  // namespace kombira::core
