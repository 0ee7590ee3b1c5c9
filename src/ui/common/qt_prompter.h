#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/prompter.h"

class QFileDialog;
class QMessageBox;

namespace kombira::ui {

// The desktop's boxes and dialogs: QMessageBox (questions Yes/No with "No" as default),
// QFileDialog and QDesktopServices. File dialogs start in the folder of the last file chosen.
class QtPrompter : public platform::Prompter {
 public:
  explicit QtPrompter(QWidget* parent = nullptr);

  // The window the boxes are modal over.
  void SetParent(QWidget* parent);

  void ShowMessage(const std::string& title, const std::string& text,
                   platform::MessageIcon icon) override;
  bool AskYesNo(const std::string& title, const std::string& text) override;
  std::optional<std::string> AskText(const std::string& title, const std::string& prompt,
                                     const std::string& initial_text) override;
  std::optional<std::string> AskOpenFile(const std::string& title,
                                         const std::vector<platform::FileFilter>& filters) override;
  std::optional<std::string> AskSaveFile(const std::string& title, const std::string& proposed_name,
                                         const std::vector<platform::FileFilter>& filters) override;
  bool OpenWithDesktop(const std::string& path_or_url) override;
  bool OpenInTextEditor(const std::string& path) override;

  // The boxes as they are shown, built without running them (tests look at their buttons).
  std::unique_ptr<QMessageBox> BuildQuestionBox(const std::string& title,
                                                const std::string& text) const;
  std::unique_ptr<QFileDialog> BuildFileDialog(const std::string& title,
                                               const std::vector<platform::FileFilter>& filters,
                                               bool save) const;

 private:
  QPointer<QWidget> m_parent;
};

}  // namespace kombira::ui
