// Feeds arbitrary bytes to the results-file reader. Whatever it accepts must be well-formed draws,
// and the history written for them must read back to the same draws.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "files/draw_files.h"

namespace core = kombira::core;
namespace files = kombira::files;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const files::DrawFileRead read = files::ParseDrawText(text, "fuzz.csv", core::kEnglish);
  if (read.ok != read.reason.empty()) std::abort();
  if (!read.ok) {
    if (!read.draws.empty()) std::abort();
    return 0;
  }
  for (const core::PastDraw& draw : read.draws) {
    auto copy = draw.draw;
    std::string reason;
    if (!core::NormalizePastDraw(copy, core::kEnglish, reason) || copy != draw.draw) std::abort();
  }
  core::DrawHistory history;
  if (core::MergeDraws(history, read.draws).refused) return 0;
  const files::DrawFileRead again =
      files::ParseDrawText(files::DrawHistoryText(history), "history.csv", core::kEnglish);
  if (!again.ok || again.draws.size() != history.draws.size()) std::abort();
  for (std::size_t i = 0; i < history.draws.size(); ++i) {
    const core::PastDraw& a = history.draws[i];
    const core::PastDraw& b = again.draws[i];
    if (a.date != b.date || a.draw != b.draw || a.has_prizes != b.has_prizes ||
        (a.has_prizes && a.prize_cents != b.prize_cents)) {
      std::abort();
    }
  }
  return 0;
}
