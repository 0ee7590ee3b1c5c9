#include "platform/display_locale.h"

#include <QString>

namespace kombira::platform {

QLocale DisplayLocale(core::UiLanguage language) {
  const QLocale system = QLocale::system();
  if (system.language() != QLocale::C) return system;
  return core::IsSpanish(language) ? QLocale(QLocale::Spanish, QLocale::Spain)
                                   : QLocale(QLocale::English, QLocale::UnitedKingdom);
}

std::string FormatCount(int64_t value, const QLocale& locale) {
  return core::GroupedCount(value, locale.groupSeparator().toStdString());
}

core::NumberFormat LocaleNumberFormat(const QLocale& locale) {
  core::NumberFormat format;
  format.count = [locale](int64_t value) { return FormatCount(value, locale); };
  format.decimal_point = locale.decimalPoint().toStdString();
  return format;
}

}  // namespace kombira::platform
