#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kombira::files {

// RC4 over the bytes of `text` under `key`; applied twice it gives the text back. An empty key,
// or a text that is empty or longer than 200 bytes, gives "0".
std::string ArnCipher(std::string_view text, std::string_view key);

// The cipher as the ARN writer and reader drive it, several fields at a time.
namespace arn {

// The longest text the cipher takes; a longer one gives "0".
inline constexpr std::size_t kMaxCipherText = 200;

// Every file enciphers one field per bet under its own key, so the key schedule dominates. Four
// schedules run side by side: each waits on its own swaps, together they keep the processor busy.
inline constexpr int kLanes = 4;

// One RC4 encipherment: text and key in, text.size() bytes out. `done` tells whether it ran:
// an empty key, or a text that is empty or longer than 200 bytes, gives "0" instead.
struct CipherJob {
  std::string_view text;
  std::string_view key;
  char* out = nullptr;
  bool done = false;
};

// Runs up to kLanes jobs, setting `done` on each.
void Encipher(CipherJob* jobs, int count);

}  // namespace arn

}  // namespace kombira::files
