// The tickets every method and type give on a fixed set of systems, pinned by checksums. Speed
// work on the passes must leave every pick where it was: a changed checksum means a changed
// result, even when its size is the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "reduction/reduction.h"
#include "reduction_fixture.h"

namespace kombira::reduction {
namespace {

using testing::FakeView;
using testing::MakeSystem;
using testing::System;

struct Case {
  const char* name;
  int type;
  int method;
  int n;
  int drop_every;      // 0: the full system
  int cycles;          // stop pressed after this many cycles; 0: cycles off
  int target_percent;  // 100 unless the pass stops at a percentage
  int requested_bets;  // > 0: bet-count target
  bool exact_count;
  uint64_t checksum;  // of the count, the cycles and every kept row, in order
};

// FNV-1a over the result: the same tickets in the same order give the same value.
uint64_t Checksum(const ReductionResult& result) {
  uint64_t hash = 1469598103934665603ULL;
  auto mix = [&hash](uint64_t value) {
    for (int i = 0; i < 8; ++i) {
      hash ^= (value >> (8 * i)) & 0xFF;
      hash *= 1099511628211ULL;
    }
  };
  mix(static_cast<uint64_t>(result.reduced_count));
  mix(static_cast<uint64_t>(result.cycles));
  mix(static_cast<uint64_t>(result.best_cycle));
  for (int32_t r = 1; r <= result.reduced_count; ++r) {
    for (int cell = 0; cell < 7; ++cell) mix(result.reduced.Row(r)[cell]);
  }
  return hash;
}

const Case kCases[] = {
    {"4 Fast full 12", kTypeFourOfFive, kMethodFast, 12, 0, 6, 100, 0, false,
     0x04F142999A4FDED2ULL},
    {"4 Fast filtered 20", kTypeFourOfFive, kMethodFast, 20, 7, 3, 100, 0, false,
     0x12EEBB6613BAB9FEULL},
    {"4 Optimus full 12", kTypeFourOfFive, kMethodOptimus, 12, 0, 14, 100, 0, false,
     0x32F212FA7EE143B9ULL},
    {"4 Optimus filtered 18", kTypeFourOfFive, kMethodOptimus, 18, 5, 8, 100, 0, false,
     0x5BC5BD18B770DC5CULL},
    {"4 Optimus full 25", kTypeFourOfFive, kMethodOptimus, 25, 0, 2, 100, 0, false,
     0x7FF57B89C6688167ULL},
    {"3 Fast full 15", kTypeThreeOfFive, kMethodFast, 15, 0, 5, 100, 0, false,
     0xBE7CCBAA3D57133CULL},
    {"3 Fast filtered 22", kTypeThreeOfFive, kMethodFast, 22, 3, 3, 100, 0, false,
     0xC5810AC5D06C58A6ULL},
    {"3 Optimus full 14", kTypeThreeOfFive, kMethodOptimus, 14, 0, 14, 100, 0, false,
     0x8D30782B4AA695A3ULL},
    {"3 Optimus filtered 17", kTypeThreeOfFive, kMethodOptimus, 17, 4, 8, 100, 0, false,
     0xE6775AB6894EFB52ULL},
    {"3 Optimus full 22", kTypeThreeOfFive, kMethodOptimus, 22, 0, 2, 100, 0, false,
     0x774769BA2DC84F84ULL},
    {"3 Optimus 90 %", kTypeThreeOfFive, kMethodOptimus, 16, 0, 4, 90, 0, false,
     0x41BE86DC517B4DB8ULL},
    {"3 Optimus 9 bets, cycles off", kTypeThreeOfFive, kMethodOptimus, 16, 0, 0, 100, 9, false,
     0x0A7265C59EDCFC2DULL},
    {"3 Fast exact 40", kTypeThreeOfFive, kMethodFast, 15, 6, 3, 100, 40, true,
     0x034D8417661C0F7DULL},
    {"2 full 15", kTypeTwoOfFive, kMethodFast, 15, 0, 5, 100, 0, false, 0x9A17001CEE564FDFULL},
    {"2 Optimus filtered 24", kTypeTwoOfFive, kMethodOptimus, 24, 3, 4, 100, 0, false,
     0x7AA71A638AA02087ULL},
};

TEST(IdenticalTicketsTest, EveryMethodAndTypeKeepsItsTickets) {
  for (const Case& c : kCases) {
    const System system = MakeSystem(c.n, c.drop_every);
    ReductionOptions options;
    options.reduction_type = c.type;
    options.reduction_method = c.method;
    options.cycles_on = c.cycles > 0;
    options.target_percent_text = std::to_string(c.target_percent);
    if (c.requested_bets > 0) {
      options.target_mode = TargetMode::BetCount;
      options.requested_bets_text = std::to_string(c.requested_bets);
    }
    options.exact_count = c.exact_count;
    FakeView view(c.cycles);
    const ReductionResult result = RunReduction(system.Input(), options, view);
    char actual[32];
    std::snprintf(actual, sizeof actual, "0x%016llXULL",
                  static_cast<unsigned long long>(Checksum(result)));
    EXPECT_EQ(Checksum(result), c.checksum)
        << c.name << ": " << result.reduced_count << " tickets after " << result.cycles
        << " cycles, checksum " << actual;
  }
}

}  // namespace
}  // namespace kombira::reduction
