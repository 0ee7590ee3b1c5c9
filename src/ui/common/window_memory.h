#pragma once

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

// Gives the window its stored size and place; false when none is stored (or it is unusable).
bool RestoreWindowPlace(QWidget& window);
void SaveWindowPlace(const QWidget& window);

// The folder the next file dialog starts in; empty when none is stored or it no longer exists.
QString LastDialogFolder();
// Keeps the folder of a file the user chose in a dialog.
void RememberDialogFolder(const QString& chosen_file);

}  // namespace kombira::ui
