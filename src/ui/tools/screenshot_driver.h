#pragma once

#include <QString>

namespace kombira::ui {

class MainWindow;

// Drives the shown main window through a short session (a combination, a calculation, both
// languages, a covering reduction) and saves PNG pictures of the windows into `folder`. Runs the
// event loop and returns the program's exit code (non-zero when a picture could not be saved).
int RunScreenshots(MainWindow& window, const QString& folder);

}  // namespace kombira::ui
