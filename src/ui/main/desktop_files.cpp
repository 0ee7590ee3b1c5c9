#include "ui/main/desktop_files.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QMimeData>
#include <QUrl>

#include "ui/common/ui_common.h"

namespace kombira::ui {

DesktopFileKind KindOfDesktopFile(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QStringLiteral("xml")) return DesktopFileKind::BaseXml;
  if (suffix == QStringLiteral("txt") || suffix == QStringLiteral("asc") ||
      suffix == QStringLiteral("arn")) {
    return DesktopFileKind::BetsFile;
  }
  return DesktopFileKind::Unknown;
}

QString DroppedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return {};
  const QList<QUrl> urls = data->urls();
  // Several files at once would replace each other's base: only a single file is taken.
  if (urls.size() != 1 || !urls.first().isLocalFile()) return {};
  const QString path = urls.first().toLocalFile();
  if (KindOfDesktopFile(path) == DesktopFileKind::Unknown) return {};
  return path;
}

std::string UnknownFileMessage(const QString& path, core::UiLanguage language) {
  return ToStd(Tr(language,
                  "KOMBIRAMAX abre bases en XML (.xml) e importa ficheros de apuestas (.txt, "
                  ".asc, .ARN); no puede abrir ",
                  "KOMBIRAMAX opens XML bases (.xml) and imports bets files (.txt, .asc, "
                  ".ARN); it cannot open ") +
               QDir::toNativeSeparators(path));
}

}  // namespace kombira::ui
