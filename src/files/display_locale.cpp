#include "files/display_locale.h"

#include <QString>

#include "files/reports.h"

namespace kombira::files {

QLocale DisplayLocale(core::UiLanguage language) {
  const QLocale system = QLocale::system();
  if (system.language() != QLocale::C) return system;
  return core::IsSpanish(language) ? QLocale(QLocale::Spanish, QLocale::Spain)
                                   : QLocale(QLocale::English, QLocale::UnitedKingdom);
}

analysis::NumberFormat LocaleNumberFormat(const QLocale& locale) {
  analysis::NumberFormat format;
  format.count = [locale](int64_t value) { return FormatCount(value, locale); };
  format.decimal_point = locale.decimalPoint().toStdString();
  return format;
}

}  // namespace kombira::files
