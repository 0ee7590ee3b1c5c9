#include "ui/help/help_document.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include "platform/program_paths.h"
#include "ui/common/ui_common.h"

namespace kombira::ui {

std::string FindHelpDocument(core::UiLanguage language) {
  const bool english = language == core::kEnglish;
  const QStringList names = {
      QString::fromLatin1(english ? kEnglishHelpDocumentName : kHelpDocumentName),
      QString::fromLatin1(english ? kHelpDocumentName : kEnglishHelpDocumentName)};
  QStringList folders;
  folders << QCoreApplication::applicationDirPath();
  // An installed program keeps it in share/kombiramax beside its bin folder, whatever the prefix.
  folders << QCoreApplication::applicationDirPath() + QStringLiteral("/../share/kombiramax");
#ifdef KOMBIRA_DATA_DIR
  folders << QStringLiteral(KOMBIRA_DATA_DIR);
#endif
  for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    folders << data + QStringLiteral("/kombiramax");
  folders << ToQString(platform::ProgramDirectory());
  for (const QString& name : names) {
    for (const QString& folder : folders) {
      const QString path = QDir(folder).filePath(name);
      if (QFileInfo(path).isFile()) return ToStd(QDir::toNativeSeparators(path));
    }
  }
  return {};
}

}  // namespace kombira::ui
