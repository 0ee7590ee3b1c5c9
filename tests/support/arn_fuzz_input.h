#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/arn_file.h"

namespace kombira::testing {

// The key the ARN fuzzing and its stored inputs use.
inline std::string ArnFuzzKey() { return files::ArnKey(files::kDefaultArnKeyWord, "123456"); }

inline std::string ToHex(std::string_view bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (char c : bytes) {
    hex += digits[static_cast<uint8_t>(c) >> 4];
    hex += digits[static_cast<uint8_t>(c) & 15];
  }
  return hex;
}

// The fuzzer's reading of an input: its first byte says whether the rest is the file, the
// deciphered stream, or plain fields (one per line) to encipher as the writer does, so that the
// search reaches the checks of single bets as well as the file's framing.
inline std::string ArnFileForFuzzInput(std::string_view input) {
  if (input.empty()) return {};
  const uint8_t mode = static_cast<uint8_t>(input[0]) % 3;
  input.remove_prefix(1);
  if (mode == 0) return std::string(input);
  if (mode == 1) return ToHex(input) + "\r\n";
  std::vector<std::string_view> plain;
  for (std::size_t start = 0;;) {
    const std::size_t end = input.find('\n', start);
    plain.push_back(input.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  const std::string key = ArnFuzzKey();
  const std::string r(plain[0]);
  std::string stream;
  for (std::size_t f = 0; f < plain.size(); ++f) {
    if (f > 0) stream += "12345";
    stream += files::ArnCipher(plain[f], f < 3 ? key : key + r + std::to_string(f - 2));
  }
  return ToHex(stream) + "\r\n";
}

}  // namespace kombira::testing
