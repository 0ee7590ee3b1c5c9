// Feeds arbitrary bytes to the plain-text bets reader in both languages. Whatever it accepts must
// be five ascending numbers 1..50 and two stars 1..12 per bet, within the store, with tallies that
// add up; whatever it refuses must leave nothing behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "workflow/bets_file.h"

namespace core = kombira::core;
namespace workflow = kombira::workflow;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const core::UiLanguage language : {core::kSpanish, core::kEnglish}) {
    int messages = 0;
    workflow::BetsReadUi ui;
    ui.language = language;
    ui.show_message = [&messages](const std::string& message, workflow::MessageKind) {
      if (message.empty()) std::abort();
      ++messages;
    };
    core::BetMatrix store;
    core::Tallies tallies;
    const int32_t count = workflow::ImportBetsText(text, store, tallies, ui);
    if (count < 0 || count > store.RowCount() || count > workflow::kMaxImportedBets) std::abort();
    if (count == 0 && messages != 1) std::abort();
    int64_t numbers = 0;
    int64_t stars = 0;
    for (int n = 1; n <= 50; ++n) numbers += tallies.numbers[n];
    for (int s = 1; s <= 12; ++s) stars += tallies.stars[s];
    if (numbers != 5 * static_cast<int64_t>(count) || stars != 2 * static_cast<int64_t>(count))
      std::abort();
    for (int32_t r = 1; r <= count; ++r) {
      const uint8_t* bet = store.Row(r);
      for (int c = 0; c < 5; ++c) {
        if (bet[c] < 1 || bet[c] > 50 || (c > 0 && bet[c] <= bet[c - 1])) std::abort();
      }
      if (bet[5] < 1 || bet[5] > 12 || bet[6] < 1 || bet[6] > 12) std::abort();
    }
  }
  return 0;
}
