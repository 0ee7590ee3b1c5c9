#include "files/arn_cipher.h"

#include <array>
#include <cstring>
#include <utility>

namespace kombira::files {

namespace arn {

namespace {

constexpr std::array<uint8_t, 256> MakeIdentity() {
  std::array<uint8_t, 256> identity{};
  for (int i = 0; i < 256; ++i) identity[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i);
  return identity;
}
constexpr std::array<uint8_t, 256> kIdentity = MakeIdentity();

// The key repeated over 256 bytes (only its first 256 bytes count), so the schedule needs no
// division.
void ExpandKey(std::string_view key, uint8_t* expanded) {
  const std::size_t length = key.size() < 256 ? key.size() : 256;
  std::memcpy(expanded, key.data(), length);
  for (std::size_t filled = length; filled < 256;) {
    const std::size_t n = filled < 256 - filled ? filled : 256 - filled;
    std::memcpy(expanded + filled, expanded, n);
    filled += n;
  }
}

void Stream(uint8_t* s, const CipherJob& job) {
  uint8_t i = 0;
  uint8_t j = 0;
  for (std::size_t n = 0; n < job.text.size(); ++n) {
    i = static_cast<uint8_t>(i + 1);
    j = static_cast<uint8_t>(j + s[i]);
    std::swap(s[i], s[j]);
    const uint8_t k = s[static_cast<uint8_t>(s[i] + s[j])];
    job.out[n] = static_cast<char>(static_cast<uint8_t>(job.text[n]) ^ k);
  }
}

template <int kWidth>
void ScheduleKeys(uint8_t (*s)[256], const uint8_t (*k)[256]) {
  unsigned j[kWidth] = {};
  for (int w = 0; w < kWidth; ++w) std::memcpy(s[w], kIdentity.data(), 256);
  for (unsigned i = 0; i < 256; ++i) {
    for (int w = 0; w < kWidth; ++w) {
      j[w] = (j[w] + s[w][i] + k[w][i]) & 255u;
      std::swap(s[w][i], s[w][j[w]]);
    }
  }
}

}  // namespace

void Encipher(CipherJob* jobs, int count) {
  uint8_t k[kLanes][256];
  uint8_t s[kLanes][256];
  CipherJob* ready[kLanes];
  int lanes = 0;
  for (int n = 0; n < count; ++n) {
    CipherJob& job = jobs[n];
    job.done = !job.key.empty() && !job.text.empty() && job.text.size() <= kMaxCipherText;
    if (job.done) {
      ExpandKey(job.key, k[lanes]);
      ready[lanes++] = &job;
    }
  }
  if (lanes == kLanes) {
    ScheduleKeys<kLanes>(s, k);
  } else {
    for (int w = 0; w < lanes; ++w) ScheduleKeys<1>(s + w, k + w);
  }
  for (int w = 0; w < lanes; ++w) Stream(s[w], *ready[w]);
}

}  // namespace arn

std::string ArnCipher(std::string_view text, std::string_view key) {
  if (key.empty() || text.empty() || text.size() > arn::kMaxCipherText) return "0";
  std::string out(text.size(), '\0');
  arn::CipherJob job{text, key, out.data()};
  arn::Encipher(&job, 1);
  return out;
}

}  // namespace kombira::files
