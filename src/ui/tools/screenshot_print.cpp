#include "ui/tools/screenshot_print.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "analysis/checker.h"
#include "platform/display_locale.h"
#include "print/bets_document.h"
#include "print/check_document.h"
#include "print/pdf_render.h"
#include "ui/main/main_window.h"

namespace kombira::ui {

bool ShootPrint(MainWindow& window, const QString& folder, const GrabFn& grab) {
  for (const core::UiLanguage language : {core::kSpanish, core::kEnglish}) {
    const QString suffix = language == core::kSpanish ? QStringLiteral("es") : QStringLiteral("en");
    window.SetUiLanguage(language);
    // The preview is modal: it is pictured and closed from the event loop it runs.
    QTimer::singleShot(1500, &window, [&grab, suffix] {
      auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
      if (preview == nullptr) return;
      // Tall enough for the page to be read in the picture.
      preview->resize(900, 950);
      grab(*preview, QStringLiteral("50_vista_previa_%1.png").arg(suffix));
      preview->reject();
    });
    window.findChild<QAction*>(QStringLiteral("menuImprimirApuestas"))->trigger();
  }

  // First pages of the PDFs: the system, then the check of its bets in each language.
  const workflow::WorkingState& state = window.State();
  const QLocale locale = platform::DisplayLocale(state.ui_language);
  QTemporaryDir scratch;
  const auto picture = [&folder](const QString& pdf, const QString& name) {
    const QString path = QDir(folder).filePath(name);
    const int code =
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("90"),
                           QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"),
                           QStringLiteral("-l"), QStringLiteral("1"), pdf, path});
    if (code == 0) std::printf("%s.png\n", qPrintable(path));
    return code == 0;
  };
  const QString pdf = scratch.filePath(QStringLiteral("apuestas.pdf"));
  const auto document = print::BuildBetsDocument(state, window.BaseFile(), print::TodayText(locale),
                                                 locale, print::MeasureReachedGuarantee(state));
  if (!print::WritePdf(document, pdf.toStdString(), print::Paper::A4, state.ui_language).ok ||
      !picture(pdf, QStringLiteral("51_pdf_primera_pagina"))) {
    return false;
  }
  print::CheckPrint check;
  check.source = "semana.txt";
  check.draw = state.winning_draw;
  check.counters = analysis::CheckCurrentBets(state, check.draw);
  check.bets = analysis::CurrentBetCount(state);
  check.bet_price = state.bet_price;
  for (const core::UiLanguage language : {core::kSpanish, core::kEnglish}) {
    const QString suffix = language == core::kSpanish ? QStringLiteral("es") : QStringLiteral("en");
    const QLocale own = platform::DisplayLocale(language);
    const QString check_pdf = scratch.filePath(QStringLiteral("escrutinio.pdf"));
    if (!print::WritePdf(print::BuildCheckDocument(check, print::TodayText(own), language, own),
                         check_pdf.toStdString(), print::Paper::A4, language)
             .ok ||
        !picture(check_pdf, QStringLiteral("52_pdf_escrutinio_%1").arg(suffix))) {
      return false;
    }
  }
  return true;
}

}  // namespace kombira::ui
