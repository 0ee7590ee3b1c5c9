#pragma once

#include <cstddef>
#include <string>

namespace kombira::analysis {

// Characters in a UTF-8 text, for padding report columns: every byte but the continuation bytes.
inline std::size_t CharCount(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

}  // namespace kombira::analysis
