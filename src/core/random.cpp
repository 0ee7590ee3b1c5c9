#include "core/random.h"

#include <atomic>
#include <chrono>

namespace kombira::core {

namespace {

// SplitMix64 finaliser: spreads nearby seeds (consecutive cycle numbers, close clock readings)
// over the whole state.
uint64_t Mix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

}  // namespace

void RandomGenerator::Restart(uint64_t seed) {
  // SplitMix64 steps fill the state; it is never all zero.
  for (uint64_t& word : m_state) {
    seed += 0x9e3779b97f4a7c15ULL;
    word = Mix(seed);
  }
}

void RandomGenerator::SeedFromClock() {
  // Two clock seeds taken within one clock tick must still differ, so a counter joins the time.
  static std::atomic<uint64_t> counter{0};
  const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  Restart(static_cast<uint64_t>(now) ^ Mix(counter.fetch_add(1)));
}

double RandomGenerator::Next() {
  // 53 random bits give every double of [0, 1) on a 2^-53 grid.
  return static_cast<double>(NextBits() >> 11) * 0x1.0p-53;
}

uint64_t RandomGenerator::NextBits() {
  const auto rotl = [](uint64_t x, int k) { return (x << k) | (x >> (64 - k)); };
  const uint64_t result = rotl(m_state[1] * 5, 7) * 9;
  const uint64_t t = m_state[1] << 17;
  m_state[2] ^= m_state[0];
  m_state[3] ^= m_state[1];
  m_state[1] ^= m_state[2];
  m_state[0] ^= m_state[3];
  m_state[2] ^= t;
  m_state[3] = rotl(m_state[3], 45);
  return result;
}

}  // namespace kombira::core
