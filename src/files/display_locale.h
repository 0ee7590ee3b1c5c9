#pragma once

#include <QLocale>

#include "analysis/number_format.h"
#include "core/universe.h"

namespace kombira::files {

// The user's regional settings for numbers; a bare "C" locale (scripts, CI, containers) gets the
// usual locale of the chosen language instead, so counts still read with thousands separators.
QLocale DisplayLocale(core::UiLanguage language);

// The engine's number formatting backed by a Qt locale (its thousands separator and decimal
// point), so analysis texts read like the rest of the window.
analysis::NumberFormat LocaleNumberFormat(const QLocale& locale);

}  // namespace kombira::files
