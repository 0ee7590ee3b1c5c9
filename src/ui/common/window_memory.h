#pragma once

#include <QMargins>
#include <QRect>
#include <QString>
#include <memory>

class QSettings;
class QWidget;

namespace kombira::ui {

// The user's desktop settings, kept apart from the program's settings file: the main window's
// size and place, and the folder of the last file chosen in an open or save dialog. They live in
// "kombiramax.ini" inside $KOMBIRA_HOME when it is set (tests and scripts), otherwise in the
// user's configuration folder (~/.config/KOMBIRAMAX/kombiramax.conf).
std::unique_ptr<QSettings> OpenUserSettings();

// A window's rectangle (without its frame) moved and, when it must, shrunk so that with its frame
// it lies on `available`, the free part of a screen.
QRect FitOnScreen(const QRect& window, const QMargins& frame, const QRect& available);

// Gives the window its stored size and place, kept on the screen it lands on (a place stored on
// a larger screen is fitted); false when none is stored (or it is unusable).
bool RestoreWindowPlace(QWidget& window);
void SaveWindowPlace(const QWidget& window);

// The folder the next file dialog starts in; empty when none is stored or it no longer exists.
QString LastDialogFolder();
// Keeps the folder of a file the user chose in a dialog.
void RememberDialogFolder(const QString& chosen_file);

}  // namespace kombira::ui
