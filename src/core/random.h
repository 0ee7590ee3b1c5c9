#pragma once

#include <cstdint>

namespace kombira::core {

// One uniform generator on [0, 1). Restarting with the same seed repeats the same sequence, so
// reductions without the random option are repeatable; the clock seed serves the random picks.
// xoshiro256**: seeding is four words, cheap enough to reseed from the clock before every draw.
class RandomGenerator {
 public:
  RandomGenerator() { Restart(0); }

  void Restart(uint64_t seed);
  void SeedFromClock();
  double Next();
  // floor(Next() * k) + 1: a uniform integer in 1..k for k >= 1.
  int32_t NextIndex(int32_t k) { return static_cast<int32_t>(Next() * k) + 1; }

 private:
  uint64_t NextBits();

  uint64_t m_state[4] = {};
};

}  // namespace kombira::core
