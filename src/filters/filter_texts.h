#pragma once

#include <array>
#include <string>

#include "core/universe.h"
#include "filters/filter_set.h"

namespace kombira::filters {

// The `nombre` of each filter's element in the XML base file, index filter - 1.
inline constexpr std::array<const char*, kFilterCount> kFilterXmlNames = {
    "ALTOSBAJOS", "DECENAS",          "DISTANCIAS",
    "GRUPOS",     "PARESIMPARES",     "SEGUIDOS",
    "SUMAS",      "TERMINACIONES",    "GRUPOSRELACIONADOS",
    "POSICIONES", "GRUPOSDEAPUESTAS", "VALORACIONES"};

// The XML name of filter 1..12; empty for any other number.
const char* FilterXmlName(int filter);

// The caption of the filter's label in the main window ("1.Bajos y Altos", ...). The English
// captions keep the label markup "&&" for a literal ampersand.
const char* FilterName(int filter, core::UiLanguage language);

// The progress title shown while filter 1..12 runs ("Filtrando ... Decenas", ...).
const char* FilterProgressText(int filter, core::UiLanguage language);

// The warning shown when filter 11 is switched off because named group `group` holds no bets.
// Two lines joined by CR LF.
std::string BetGroupsNotLoadedWarning(int group, core::UiLanguage language);

}  // namespace kombira::filters
