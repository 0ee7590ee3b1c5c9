#pragma once

#include <QPalette>

namespace kombira::ui {

// The windows are drawn in light colours of their own (white panels, dark blue numbers, yellow
// picks), and Qt's dialogs should sit beside them in the same light colours. Under a dark system
// theme the program therefore keeps a light palette for the whole application: its windows, Qt's
// message boxes and file dialogs, and tool tips alike.

// Whether `palette` draws light text on a dark window (a dark theme).
bool IsDarkPalette(const QPalette& palette);

// The light palette the program uses (the Fusion style's light colours).
QPalette LightPalette();

// A dark palette such as a dark desktop theme gives (for the screenshots and the tests that
// check the program under one).
QPalette DarkThemePalette();

// Makes the program draw with the Fusion style and its own light palette for every widget
// class, whatever a platform theme brought (and again whenever the desktop's theme changes).
// Returns whether the palette it replaced was dark. Call it once the application exists, before
// the first window is built.
bool KeepLightPalette();

}  // namespace kombira::ui
