#include "platform/program_paths.h"

#include <QDir>
#include <QStandardPaths>
#include <QString>

namespace kombira::platform {

std::string ProgramDirectory() {
  QString folder = qEnvironmentVariable("KOMBIRA_HOME");
  if (folder.isEmpty()) {
    folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty()) folder = QDir::homePath() + QStringLiteral("/.kombiramax");
  }
  QDir().mkpath(folder);
  return QDir::cleanPath(folder).toStdString();
}

std::string ProgramFile(const std::string& name) { return ProgramDirectory() + "/" + name; }

}  // namespace kombira::platform
