#include "ui/common/qt_prompter.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>
#include <QUrl>

#include "ui/common/ui_common.h"
#include "ui/common/window_memory.h"

namespace kombira::ui {

namespace {

// Each filter shows its description exactly as given ("Ficheros de Apuestas (*.TXT)"); the
// patterns Qt filters by follow it in a second pair of brackets, which the dialog hides.
QStringList FilterList(const std::vector<platform::FileFilter>& filters) {
  QStringList parts;
  for (const platform::FileFilter& filter : filters) {
    const QString pattern = ToQString(filter.pattern);
    QString patterns = pattern;
    if (pattern == QStringLiteral("*.*")) {
      // "*.*" means every file, also those without an extension.
      patterns = QStringLiteral("*");
    } else if (pattern.startsWith(QStringLiteral("*."))) {
      // Bets files come from Windows machines in any letter case: *.TXT also finds *.txt.
      patterns = pattern + QLatin1Char(' ') + pattern.toLower();
    }
    parts << ToQString(filter.description) + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return parts;
}

// Runs the dialog; the chosen file's folder is where the next dialog starts.
std::optional<std::string> RunFileDialog(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString chosen = dialog.selectedFiles().first();
  RememberDialogFolder(chosen);
  return ToStd(chosen);
}

}  // namespace

QtPrompter::QtPrompter(QWidget* parent) : m_parent(parent) {}

void QtPrompter::SetParent(QWidget* parent) { m_parent = parent; }

void QtPrompter::ShowMessage(const std::string& title, const std::string& text,
                             platform::MessageIcon icon) {
  QMessageBox::Icon qt_icon = QMessageBox::Information;
  switch (icon) {
    case platform::MessageIcon::Warning:
      qt_icon = QMessageBox::Warning;
      break;
    case platform::MessageIcon::Error:
      qt_icon = QMessageBox::Critical;
      break;
    case platform::MessageIcon::Question:
      qt_icon = QMessageBox::Question;
      break;
    case platform::MessageIcon::Information:
      break;
  }
  QMessageBox box(qt_icon, ToQString(title), ToQString(text), QMessageBox::Ok, m_parent);
  box.exec();
}

std::unique_ptr<QMessageBox> QtPrompter::BuildQuestionBox(const std::string& title,
                                                          const std::string& text) const {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Question, ToQString(title), ToQString(text),
                                           QMessageBox::Yes | QMessageBox::No, m_parent);
  box->setDefaultButton(QMessageBox::No);
  box->setEscapeButton(QMessageBox::No);
  return box;
}

bool QtPrompter::AskYesNo(const std::string& title, const std::string& text) {
  return BuildQuestionBox(title, text)->exec() == QMessageBox::Yes;
}

std::optional<std::string> QtPrompter::AskText(const std::string& title, const std::string& prompt,
                                               const std::string& initial_text) {
  bool accepted = false;
  const QString text = QInputDialog::getText(m_parent, ToQString(title), ToQString(prompt),
                                             QLineEdit::Normal, ToQString(initial_text), &accepted);
  if (!accepted) return std::nullopt;
  return ToStd(text);
}

std::unique_ptr<QFileDialog> QtPrompter::BuildFileDialog(
    const std::string& title, const std::vector<platform::FileFilter>& filters, bool save) const {
  auto dialog = std::make_unique<QFileDialog>(m_parent, ToQString(title));
  // Qt's own dialog rather than the desktop's: it speaks the program's language, which a
  // desktop dialog would not when the two differ.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setOption(QFileDialog::HideNameFilterDetails);
  dialog->setNameFilters(FilterList(filters));
  dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const QString folder = LastDialogFolder();
  if (!folder.isEmpty()) dialog->setDirectory(folder);
  return dialog;
}

std::optional<std::string> QtPrompter::AskOpenFile(
    const std::string& title, const std::vector<platform::FileFilter>& filters) {
  return RunFileDialog(*BuildFileDialog(title, filters, /*save=*/false));
}

std::optional<std::string> QtPrompter::AskSaveFile(
    const std::string& title, const std::string& proposed_name,
    const std::vector<platform::FileFilter>& filters) {
  const std::unique_ptr<QFileDialog> dialog = BuildFileDialog(title, filters, /*save=*/true);
  dialog->selectFile(ToQString(proposed_name));
  return RunFileDialog(*dialog);
}

bool QtPrompter::OpenWithDesktop(const std::string& path_or_url) {
  const QString target = ToQString(path_or_url);
  const QUrl url =
      target.contains(QStringLiteral("://")) ? QUrl(target) : QUrl::fromLocalFile(target);
  if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) return false;
  return QDesktopServices::openUrl(url);
}

bool QtPrompter::OpenInTextEditor(const std::string& path) {
  const QString file = ToQString(path);
  if (!QFileInfo::exists(file)) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

}  // namespace kombira::ui
