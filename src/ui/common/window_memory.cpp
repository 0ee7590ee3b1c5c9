#include "ui/common/window_memory.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QWidget>

namespace kombira::ui {

namespace {

constexpr char kGeometryKey[] = "MainWindow/geometry";
constexpr char kFolderKey[] = "FileDialogs/lastFolder";

}  // namespace

std::unique_ptr<QSettings> OpenUserSettings() {
  const QString home = qEnvironmentVariable("KOMBIRA_HOME");
  if (!home.isEmpty()) {
    return std::make_unique<QSettings>(QDir(home).filePath(QStringLiteral("kombiramax.ini")),
                                       QSettings::IniFormat);
  }
  return std::make_unique<QSettings>(QStringLiteral("KOMBIRAMAX"), QStringLiteral("kombiramax"));
}

bool RestoreWindowPlace(QWidget& window) {
  const QByteArray geometry = OpenUserSettings()->value(kGeometryKey).toByteArray();
  return !geometry.isEmpty() && window.restoreGeometry(geometry);
}

void SaveWindowPlace(const QWidget& window) {
  OpenUserSettings()->setValue(kGeometryKey, window.saveGeometry());
}

QString LastDialogFolder() {
  const QString folder = OpenUserSettings()->value(kFolderKey).toString();
  return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void RememberDialogFolder(const QString& chosen_file) {
  if (chosen_file.isEmpty()) return;
  OpenUserSettings()->setValue(kFolderKey, QFileInfo(chosen_file).absolutePath());
}

}  // namespace kombira::ui
