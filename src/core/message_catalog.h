#pragma once

#include <string>

#include "core/universe.h"

namespace kombira::core {

// The text of a catalog message in the given language (UTF-8); "ERROR 1" for an unknown code.
std::string Message(int code, UiLanguage language);

// "Memoria insuficiente" / "Out of memory": what every part of the program says when an
// allocation fails.
std::string OutOfMemoryText(UiLanguage language);

}  // namespace kombira::core
