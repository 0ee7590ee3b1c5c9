#pragma once

#include <QString>
#include <string>

#include "core/universe.h"

class QMimeData;

namespace kombira::ui {

// What the main window does with a file the desktop hands it (named on the command line or
// dropped on the window): an XML base file is opened, a bets file is imported.
enum class DesktopFileKind { BaseXml, BetsFile, Unknown };

// By extension, in any letter case: .xml; .txt, .asc and .arn.
DesktopFileKind KindOfDesktopFile(const QString& path);

// The local file of a drag that the window can take: exactly one file of a known kind; empty
// otherwise.
QString DroppedFile(const QMimeData* data);

// The message for a file the window does not open, in the user's language.
std::string UnknownFileMessage(const QString& path, core::UiLanguage language);

}  // namespace kombira::ui
