#include "ui/common/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace kombira::ui {

namespace {

// The translator lives as a child of the application, found again by this name on a switch.
constexpr char kTranslatorName[] = "kombiraQtTranslator";

}  // namespace

bool UseQtTranslations(core::UiLanguage language) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return false;
  auto* installed = app->findChild<QTranslator*>(QString::fromLatin1(kTranslatorName),
                                                 Qt::FindDirectChildrenOnly);
  if (!core::IsSpanish(language)) {
    if (installed != nullptr) {
      QCoreApplication::removeTranslator(installed);
      delete installed;
    }
    return true;
  }
  if (installed != nullptr) return true;

  auto translator = std::make_unique<QTranslator>(app);
  translator->setObjectName(QString::fromLatin1(kTranslatorName));
  // qt_es is the catalogue that pulls in the Spanish texts of every Qt module installed.
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!translator->load(QStringLiteral("qt_es"), folder) &&
      !translator->load(QStringLiteral("qtbase_es"), folder)) {
    return false;
  }
  QCoreApplication::installTranslator(translator.release());
  return true;
}

}  // namespace kombira::ui
