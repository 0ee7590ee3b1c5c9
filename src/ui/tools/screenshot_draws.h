#pragma once

#include "ui/tools/screenshot_checker_portal.h"

namespace kombira::ui {

class MainWindow;

// Pictures of the draws window (its three pages after importing a made-up results file, with a
// back-test of the reduced bets) and of the checker's list of past draws, in both languages. The
// main window must hold a calculated combination.
void ShootDraws(MainWindow& window, const GrabFn& grab);

}  // namespace kombira::ui
