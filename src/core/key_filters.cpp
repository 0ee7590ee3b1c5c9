#include "core/key_filters.h"

namespace kombira::core {

namespace {

bool IsDigit(char32_t key) { return key >= U'0' && key <= U'9'; }

}  // namespace

std::optional<char32_t> DigitKeyFilter(char32_t key) {
  if (IsDigit(key) || key == kBackspaceKey || key == kEscapeKey) return key;
  return std::nullopt;
}

std::optional<char32_t> DecimalKeyFilter(std::u32string_view current_text, char32_t key) {
  if (key == U',' && current_text.find(U',') != std::u32string_view::npos) return std::nullopt;
  if (IsDigit(key) || key == U'.' || key == U',' || key == kBackspaceKey || key == kEscapeKey) {
    return key;
  }
  return std::nullopt;
}

}  // namespace kombira::core
