#pragma once

#include <QLocale>
#include <cstdint>
#include <string>

#include "core/number_format.h"
#include "core/universe.h"

namespace kombira::platform {

// The user's regional settings for numbers; a bare "C" locale (scripts, CI, containers) gets the
// usual locale of the chosen language instead, so counts still read with thousands separators.
QLocale DisplayLocale(core::UiLanguage language);

// Counts grouped by thousands with the locale's separator ("1.234.567" in Spain): the grouping
// is done here because some locales' own rules leave the first four digits ungrouped.
std::string FormatCount(int64_t value, const QLocale& locale = QLocale());

// The engine's number formatting backed by a Qt locale (its thousands separator and decimal
// point), so analysis texts read like the rest of the window.
core::NumberFormat LocaleNumberFormat(const QLocale& locale);

}  // namespace kombira::platform
