// Feeds arbitrary bytes to the settings reader and the price box rules. Every file must give
// settings within their limits, and the file written for them must read back to the same.
#include <QLocale>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "files/settings.h"

namespace files = kombira::files;

namespace {

bool Same(const files::Settings& a, const files::Settings& b) {
  return a.bet_price == b.bet_price && a.language == b.language &&
         a.receptor_code == b.receptor_code && a.arn_key_word == b.arn_key_word &&
         a.portal_server == b.portal_server;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const files::Settings settings = files::ParseSettingsText(text);
  if (!(settings.bet_price > 0 && settings.bet_price <= files::kMaxStoredBetPrice)) std::abort();
  if (settings.language != 1 && settings.language != 2) std::abort();
  if (!settings.receptor_code.empty() &&
      files::NormalizeReceptorCode(settings.receptor_code) != settings.receptor_code) {
    std::abort();
  }
  if (!files::NormalizeArnKeyWord(settings.arn_key_word)) std::abort();
  if (files::NormalizePortalServer(settings.portal_server) != settings.portal_server) std::abort();

  for (const QLocale& locale : {QLocale(QLocale::Spanish, QLocale::Spain), QLocale::c()}) {
    if (!Same(files::ParseSettingsText(files::SettingsText(settings, locale)), settings))
      std::abort();
    // The price box rules on the same text: always a price the box can show again.
    for (const std::string& box : {files::PricePlus(text, locale), files::PriceMinus(text, locale),
                                   files::PriceOnLeave(text, locale)}) {
      if (box != text && !files::ParsePriceText(box)) std::abort();
    }
    const double closed = files::PriceOnClose(text);
    if (!(closed >= 0 && closed <= files::kMaxBetPrice)) std::abort();
  }
  return 0;
}
