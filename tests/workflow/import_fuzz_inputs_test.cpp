#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/stored_fuzz_inputs.h"
#include "workflow/bets_file.h"

namespace kombira::workflow {
namespace {

// Every input the fuzzer kept (seeds and former crashes) reads without harm: nothing but valid
// bets inside the store, and a message whenever nothing was read.
TEST(ImportFuzzInputs, EveryStoredInputReadsSafely) {
  kombira::testing::ForEachStoredFuzzInput(
      "bets_file", [](const std::string&, const std::string& bytes) {
        int messages = 0;
        BetsReadUi ui;
        ui.show_message = [&messages](const std::string&, MessageKind) { ++messages; };
        core::BetMatrix store;
        core::Tallies tallies;
        const int32_t count = ImportBetsText(bytes, store, tallies, ui);
        ASSERT_LE(count, store.RowCount());
        if (count == 0) {
          EXPECT_EQ(messages, 1);
        }
        for (int32_t r = 1; r <= count; ++r) {
          const uint8_t* bet = store.Row(r);
          for (int c = 0; c < 5; ++c) {
            ASSERT_GE(bet[c], 1);
            ASSERT_LE(bet[c], 50);
            if (c > 0) {
              ASSERT_GT(bet[c], bet[c - 1]);
            }
          }
          ASSERT_GE(bet[5], 1);
          ASSERT_LE(bet[6], 12);
        }
      });
}

}  // namespace
}  // namespace kombira::workflow
