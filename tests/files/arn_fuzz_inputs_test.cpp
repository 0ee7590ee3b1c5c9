#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "files/arn_file.h"
#include "support/arn_fuzz_input.h"
#include "support/stored_fuzz_inputs.h"

namespace kombira::files {
namespace {

const std::string kKey = testing::ArnFuzzKey();

TEST(ArnFuzzInputs, EveryStoredInputReadsSafely) {
  testing::ForEachStoredFuzzInput(
      "arn_file", [](const std::string& name, const std::string& bytes) {
        const std::string text = testing::ArnFileForFuzzInput(bytes);
        int messages = 0;
        workflow::BetsReadUi ui;
        ui.show_message = [&messages](const std::string&, workflow::MessageKind) { ++messages; };
        core::BetMatrix store;
        core::Tallies tallies;
        const int32_t count = ReadArnText(kKey, text, store, tallies, ui);
        ASSERT_LE(count, store.RowCount());
        if (count == 0) {
          EXPECT_EQ(messages, 1);
        }
        // The seeds show that each way of reading an input reaches the bets.
        if (name.starts_with("three_bets")) {
          EXPECT_EQ(count, 3);
        }
        for (int32_t r = 1; r <= count; ++r) {
          const uint8_t* bet = store.Row(r);
          for (int c = 1; c < 5; ++c) ASSERT_GT(bet[c], bet[c - 1]);
          ASSERT_GE(bet[0], 1);
          ASSERT_LE(bet[4], 50);
        }
      });
}

}  // namespace
}  // namespace kombira::files
