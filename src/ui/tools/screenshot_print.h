#pragma once

#include <QString>

#include "ui/tools/screenshot_checker_portal.h"

namespace kombira::ui {

class MainWindow;

// Pictures of Qt's print preview of the bets in both languages, and of the first page of the
// exported PDF as poppler's pdftoppm draws it into `folder`. The main window must hold a
// calculated combination. False when the PDF page could not be drawn.
bool ShootPrint(MainWindow& window, const QString& folder, const GrabFn& grab);

}  // namespace kombira::ui
