#pragma once

#include <QPalette>

namespace kombira::ui {

// The windows are drawn in light colours of their own (white panels, dark blue numbers, yellow
// picks), and Qt's dialogs should sit beside them in the same light colours. Under a dark system
// theme the program therefore keeps a light palette for the whole application: its windows, Qt's
// message boxes and file dialogs, and tool tips alike.

// Whether `palette` draws light text on a dark window (a dark theme).
bool IsDarkPalette(const QPalette& palette);

// The light palette the program uses under a dark theme (the Fusion style's own).
QPalette LightPalette();

// A dark palette such as a dark desktop theme gives (for the screenshots and the tests that
// check the program under one).
QPalette DarkThemePalette();

// Replaces a dark application palette by the light one; a light palette, with the user's own
// accent colours, stays as it is. Returns whether it replaced the palette. Call it once the
// application exists, before the first window is built.
bool KeepLightPalette();

}  // namespace kombira::ui
