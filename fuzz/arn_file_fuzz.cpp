// Feeds arbitrary bytes to the ARN reader. The first byte picks how: 0 the bytes as the file,
// 1 the bytes as the deciphered stream (written in hexadecimal for the reader), 2 the bytes as
// plain fields separated by line feeds, enciphered the way the writer does (field 0 R, field 2 N,
// then bet i under the key, R and i), so the fuzzer reaches the bet checks. Whatever the reader
// accepts must be valid bets within the store; whatever it refuses must leave nothing behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "files/arn_file.h"
#include "support/arn_fuzz_input.h"

namespace core = kombira::core;
namespace files = kombira::files;
namespace workflow = kombira::workflow;

namespace {

const std::string kKey = kombira::testing::ArnFuzzKey();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Large inputs only slow the search down; the reader's limits are tested elsewhere.
  if (size > 100000) return 0;
  const std::string file = kombira::testing::ArnFileForFuzzInput(
      std::string_view(reinterpret_cast<const char*>(data), size));
  int messages = 0;
  workflow::BetsReadUi ui;
  ui.show_message = [&messages](const std::string&, workflow::MessageKind) { ++messages; };
  core::BetMatrix store;
  core::Tallies tallies;
  const int32_t count = files::ReadArnText(kKey, file, store, tallies, ui);
  if (count < 0 || count > store.RowCount()) std::abort();
  if (count == 0 && (messages != 1 || store.RowCount() != 0)) std::abort();
  int64_t numbers = 0;
  for (int n = 1; n <= 50; ++n) numbers += tallies.numbers[n];
  if (numbers != 5 * static_cast<int64_t>(count)) std::abort();
  for (int32_t r = 1; r <= count; ++r) {
    const uint8_t* bet = store.Row(r);
    for (int c = 0; c < 5; ++c) {
      if (bet[c] < 1 || bet[c] > 50 || (c > 0 && bet[c] <= bet[c - 1])) std::abort();
    }
    if (bet[5] < 1 || bet[5] > 12 || bet[6] < 1 || bet[6] > 12) std::abort();
  }
  return 0;
}
