#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace kombira::ui {

class MainWindow;

using GrabFn = std::function<void(QWidget& widget, const QString& name)>;

// Pictures of the checker after a check with prizes and of the portal window after a failed and
// after a successful sending (against a portal served on this machine), in both languages. The
// main window must hold a calculated combination.
void ShootCheckerAndPortal(MainWindow& window, const GrabFn& grab);

}  // namespace kombira::ui
