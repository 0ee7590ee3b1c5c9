// Feeds arbitrary bytes to the group-file reader: whatever it accepts must be a group the filter
// can use (a count within the 12,000 slots, every bet made of two-digit values); whatever it
// refuses leaves an empty group and a message.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "files/group_file.h"

namespace files = kombira::files;
namespace filters = kombira::filters;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  auto group = std::make_unique<filters::BetGroup>();
  const files::FileResult read =
      files::ReadBetGroupDocument(input, *group, kombira::core::kSpanish);
  if (!read.ok) {
    if (group->bet_count != 0 || read.message.empty()) std::abort();
    return 0;
  }
  if (group->bet_count < 0 || group->bet_count > filters::kMaxBetsPerGroup) std::abort();
  for (int32_t k = 0; k < group->bet_count; ++k) {
    for (const uint8_t value : group->bets[static_cast<std::size_t>(k)])
      if (value > 99) std::abort();
  }
  return 0;
}
