#include "ui/common/window_memory.h"

#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <algorithm>

namespace kombira::ui {

namespace {

constexpr char kGeometryKey[] = "MainWindow/geometry";
constexpr char kFolderKey[] = "FileDialogs/lastFolder";
constexpr int kTitleBarAllowance = 32;

}  // namespace

std::unique_ptr<QSettings> OpenUserSettings() {
  const QString home = qEnvironmentVariable("KOMBIRA_HOME");
  if (!home.isEmpty()) {
    return std::make_unique<QSettings>(QDir(home).filePath(QStringLiteral("kombiramax.ini")),
                                       QSettings::IniFormat);
  }
  return std::make_unique<QSettings>(QStringLiteral("KOMBIRAMAX"), QStringLiteral("kombiramax"));
}

QRect FitOnScreen(const QRect& window, const QMargins& frame, const QRect& available) {
  const QRect room = available.marginsRemoved(frame);
  QRect fitted(window.topLeft(), window.size().boundedTo(room.size()));
  fitted.moveLeft(std::clamp(fitted.left(), room.left(), room.right() - fitted.width() + 1));
  fitted.moveTop(std::clamp(fitted.top(), room.top(), room.bottom() - fitted.height() + 1));
  return fitted;
}

bool RestoreWindowPlace(QWidget& window) {
  const QByteArray geometry = OpenUserSettings()->value(kGeometryKey).toByteArray();
  if (geometry.isEmpty() || !window.restoreGeometry(geometry)) return false;
  if (const QScreen* screen = window.screen()) {
    // Before the first show the frame is not known yet: leave room for a usual title bar.
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                   outer.right() - inner.right(), outer.bottom() - inner.bottom());
    if (frame.isNull()) frame = QMargins(0, kTitleBarAllowance, 0, 0);
    window.setGeometry(FitOnScreen(window.geometry(), frame, screen->availableGeometry()));
  }
  return true;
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
