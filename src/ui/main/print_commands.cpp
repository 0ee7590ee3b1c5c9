#include "ui/main/print_commands.h"

#include <QApplication>
#include <QCursor>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <algorithm>

#include "core/message_catalog.h"
#include "files/group_file.h"
#include "files/reports.h"
#include "platform/display_locale.h"
#include "print/csv_export.h"
#include "print/pdf_render.h"
#include "ui/common/ui_common.h"
#include "ui/common/window_progress.h"

namespace kombira::ui {

namespace {

// A cancellable progress box for a long write, shown only when the write takes a while.
class WriteProgressBox {
 public:
  WriteProgressBox(QWidget* parent, const QString& text, core::UiLanguage language)
      : m_box(text, Tr(language, "Cancelar", "Cancel"), 0, kSteps, parent) {
    m_box.setWindowTitle(QString::fromLatin1(kBoxTitle));
    m_box.setWindowModality(Qt::WindowModal);
    m_box.setMinimumDuration(500);
    m_progress.on_step = [this](int64_t done, int64_t total) {
      const auto step = total > 0 ? static_cast<int>(done * kSteps / total) : 0;
      m_box.setValue(std::clamp(step, 0, kSteps - 1));
    };
    m_progress.stop_requested = [this] { return m_box.wasCanceled(); };
  }

  core::Progress& Progress() { return m_progress; }
  bool Cancelled() const { return m_box.wasCanceled(); }

 private:
  static constexpr int kSteps = 1000;
  QProgressDialog m_box;
  WindowProgress m_progress;
};

// The paper a printer or PDF starts with: the usual one of the user's region.
QPageSize StartingPageSize(core::UiLanguage language) {
  return QPageSize(print::DefaultPaper(platform::DisplayLocale(language)) == print::Paper::Letter
                       ? QPageSize::Letter
                       : QPageSize::A4);
}

print::PrintDocument BetsDocument(const workflow::WorkingState& state,
                                  const files::BaseFileState& base, bool measure) {
  const QLocale locale = platform::DisplayLocale(state.ui_language);
  return print::BuildBetsDocument(state, base, print::TodayText(locale), locale,
                                  measure ? print::MeasureReachedGuarantee(state) : std::nullopt);
}

}  // namespace

std::string ExportName(const files::BaseFileState& base, const std::string& extension) {
  const std::size_t dot = base.name.rfind('.');
  return (dot == std::string::npos ? base.name : base.name.substr(0, dot)) + extension;
}

bool PrintCommands::ReadyToPrint(const workflow::WorkingState& state,
                                 const print::PrintDocument& document) {
  const core::UiLanguage lang = state.ui_language;
  if (document.bets.count == 0) {
    m_prompter.ShowMessage(kBoxTitle, core::Message(core::MessageId::kNoBetsGenerated, lang),
                           platform::MessageIcon::Error);
    return false;
  }
  if (document.bets.count <= kLargePrintBets) return true;
  const QLocale locale = platform::DisplayLocale(lang);
  const print::Paper paper = print::DefaultPaper(locale);
  const int pages = print::PdfPageCount(document, paper);
  return m_prompter.AskYesNo(kBoxTitle,
                             core::Tr(lang, "El documento de ", "The document of ") +
                                 platform::FormatCount(document.bets.count, locale) +
                                 core::Tr(lang, " apuestas ocupa ", " tickets takes ") +
                                 platform::FormatCount(pages, locale) +
                                 core::Tr(lang, " páginas. ¿Continuar?", " pages. Continue?"));
}

void PrintCommands::Preview(const print::PrintDocument& document, const std::string& title) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(StartingPageSize(document.language));
  printer.setDocName(QString::fromStdString(document.title));
  QPrintPreviewDialog dialog(&printer, m_parent);
  dialog.setObjectName(QStringLiteral("frmVistaPrevia"));
  dialog.setWindowTitle(QString::fromStdString(title));
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [&document](QPrinter* target) { print::PaintDocument(document, *target); });
  dialog.exec();
}

void PrintCommands::ShowFailure(const files::FileResult& result) {
  if (!result.ok) m_prompter.ShowMessage(kBoxTitle, result.message, platform::MessageIcon::Error);
}

void PrintCommands::PrintBets(const workflow::WorkingState& state,
                              const files::BaseFileState& base) {
  if (!ReadyToPrint(state, BetsDocument(state, base, /*measure=*/false))) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const print::PrintDocument document = BetsDocument(state, base, /*measure=*/true);
  QApplication::restoreOverrideCursor();
  Preview(document,
          core::Tr(state.ui_language, "KOMBIRA - Imprimir apuestas", "KOMBIRA - Print tickets"));
}

void PrintCommands::PrintReports(const workflow::WorkingState& state,
                                 const files::BaseFileState& base) {
  const QLocale locale = platform::DisplayLocale(state.ui_language);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const print::PrintDocument document =
      print::BuildReportsDocument(state, base, print::TodayText(locale), locale);
  QApplication::restoreOverrideCursor();
  Preview(document,
          core::Tr(state.ui_language, "KOMBIRA - Imprimir informes", "KOMBIRA - Print reports"));
}

void PrintCommands::PrintCheck(print::CheckPrint check, core::UiLanguage language) {
  print::TakePastDraw(check, language);
  const QLocale locale = platform::DisplayLocale(language);
  Preview(print::BuildCheckDocument(check, print::TodayText(locale), language, locale),
          core::Tr(language, "KOMBIRA - Imprimir escrutinio", "KOMBIRA - Print check"));
}

void PrintCommands::ExportPdf(const workflow::WorkingState& state,
                              const files::BaseFileState& base) {
  const core::UiLanguage lang = state.ui_language;
  if (!ReadyToPrint(state, BetsDocument(state, base, /*measure=*/false))) return;
  const auto chosen = m_prompter.AskSaveFile(
      core::Tr(lang, "Exportar a PDF", "Export to PDF"), ExportName(base, ".pdf"),
      {{core::Tr(lang, "Documentos PDF (*.pdf)", "PDF documents (*.pdf)"), "*.pdf"}});
  if (!chosen) return;
  const std::string path = files::ReplaceShortExtension(*chosen, ".pdf");
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const print::PrintDocument document = BetsDocument(state, base, /*measure=*/true);
  QApplication::restoreOverrideCursor();
  WriteProgressBox progress(m_parent, Tr(lang, "Escribiendo el PDF...", "Writing the PDF..."),
                            lang);
  const files::FileResult written =
      print::WritePdf(document, path, print::DefaultPaper(platform::DisplayLocale(lang)), lang,
                      progress.Progress());
  if (!progress.Cancelled()) ShowFailure(written);
}

void PrintCommands::ExportCsv(const workflow::WorkingState& state,
                              const files::BaseFileState& base) {
  const core::UiLanguage lang = state.ui_language;
  const print::BetTable bets = print::CurrentBetTable(state);
  if (bets.count == 0) {
    m_prompter.ShowMessage(kBoxTitle, core::Message(core::MessageId::kNoBetsGenerated, lang),
                           platform::MessageIcon::Error);
    return;
  }
  const char separator = print::CsvSeparator(platform::DisplayLocale(lang));
  const std::string filter =
      core::Tr(lang, "CSV, campos separados por '", "CSV, fields separated by '") +
      std::string(1, separator) + "' (*.csv)";
  const auto chosen = m_prompter.AskSaveFile(core::Tr(lang, "Exportar a CSV", "Export to CSV"),
                                             ExportName(base, ".csv"), {{filter, "*.csv"}});
  if (!chosen) return;
  WriteProgressBox progress(m_parent, Tr(lang, "Escribiendo el CSV...", "Writing the CSV..."),
                            lang);
  const files::FileResult written = print::WriteBetsCsv(
      bets, files::ReplaceShortExtension(*chosen, ".csv"), separator, lang, progress.Progress());
  if (!progress.Cancelled()) ShowFailure(written);
}

}  // namespace kombira::ui
