#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace kombira::ui {

class MainWindow;

// Pictures of the filter dialogs and the count picker, each in Spanish and English, with some
// settings filled in. `grab` saves one picture of a window under a file name.
void ShootFilterDialogs(MainWindow& window,
                        const std::function<void(QWidget&, const QString&)>& grab);

}  // namespace kombira::ui
