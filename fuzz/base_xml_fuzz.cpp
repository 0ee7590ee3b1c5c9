// Feeds arbitrary bytes to the base reader in both base modes. Whatever it accepts must be
// written again as a document that reads back without a single load error and writes the same
// text again: a base read from any file can always be saved and reopened unchanged.
#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "files/base_xml.h"

namespace files = kombira::files;
namespace workflow = kombira::workflow;

namespace {

// A state as the main window holds it in that mode: imported bases always join stars in sequence.
workflow::WorkingState StateIn(workflow::BaseMode mode, kombira::core::UiLanguage language) {
  workflow::WorkingState state;
  state.base_mode = mode;
  state.ui_language = language;
  if (mode == workflow::BaseMode::FromFile) state.reduction.star_mode = 3;
  return state;
}

void Check(const QByteArray& input, workflow::BaseMode mode, kombira::core::UiLanguage language) {
  const QDateTime written_at(QDate(2016, 9, 24), QTime(13, 45, 10));
  workflow::WorkingState state = StateIn(mode, language);
  files::BaseFileState base;
  files::ReadBaseXml(input, state, base);
  for (const uint8_t value : state.winning_draw)
    if (value > 50) std::abort();
  const std::string first = files::BuildBaseXml(state, base, written_at);

  workflow::WorkingState again = StateIn(mode, language);
  files::BaseFileState again_base;
  if (!files::ReadBaseXml(QByteArray::fromStdString(first), again, again_base)) std::abort();
  if (!again_base.load_errors.empty()) std::abort();
  if (files::BuildBaseXml(again, again_base, written_at) != first) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = [] {
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    return true;
  }();
  (void)once;
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  Check(input, workflow::BaseMode::FromZero, kombira::core::kSpanish);
  Check(input, workflow::BaseMode::FromFile, kombira::core::kEnglish);
  return 0;
}
