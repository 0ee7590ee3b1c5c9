#pragma once

#include <QString>
#include <initializer_list>

#include "core/universe.h"

namespace kombira::ui {

// Names that screen readers say for controls whose meaning is drawn rather than written: the
// numbers and stars of the grids, whose colours tell whether they are picked.

enum class PickKind { Number, Star };
enum class PickState { Selected, Winning, Fixed };

// "número 17, elegido", "estrella 3, ganadora", "number 17, selected": a number or star of a
// grid with the states it is in, in `language`.
QString PickName(core::UiLanguage language, PickKind kind, int value,
                 std::initializer_list<PickState> states);

}  // namespace kombira::ui
