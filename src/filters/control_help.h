#pragma once

#include <string>

#include "core/universe.h"

namespace kombira::filters {

// Tool tips that explain the terse controls of the filter dialogs.

// "3-2": "3 números en un grupo y 2 en otro" / "3 numbers in one group and 2 in another".
std::string FigureExplanation(const std::string& figure, core::UiLanguage language);

// The "M" button of a count row: which counts it sets, named by the row's label ("DECENA 1-9 :"
// gives "Elige los aciertos aceptados de DECENA 1-9").
std::string CountButtonToolTip(const std::string& row_label, core::UiLanguage language);

// The count picker's title names the filter it serves: "ACIERTOS - FILTRO DE DECENAS".
std::string CountPickerTitle(const std::string& picker_title, const std::string& filter_title);

}  // namespace kombira::filters
