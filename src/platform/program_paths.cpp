#include "platform/program_paths.h"

#include <QDir>
#include <QStandardPaths>
#include <QString>
#include <vector>

namespace kombira::platform {

QString SharedProgramDirectory() {
  // One folder for the window and the tool, whatever each calls itself.
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return data.isEmpty() ? QDir::homePath() + QStringLiteral("/.kombiramax")
                        : data + QStringLiteral("/KOMBIRAMAX");
}

std::vector<std::string> FormerProgramDirectories() {
  if (!qEnvironmentVariableIsEmpty("KOMBIRA_HOME")) return {};
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (data.isEmpty()) return {};
  return {(data + QStringLiteral("/KOMBIRAMAX/KOMBIRAMAX")).toStdString(),
          (data + QStringLiteral("/kombiramax-cli")).toStdString()};
}

std::string ProgramDirectory() {
  QString folder = qEnvironmentVariable("KOMBIRA_HOME");
  if (folder.isEmpty()) folder = SharedProgramDirectory();
  QDir().mkpath(folder);
  return QDir::cleanPath(folder).toStdString();
}

std::string ProgramFile(const std::string& name) { return ProgramDirectory() + "/" + name; }

}  // namespace kombira::platform
