#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kombira::platform {

enum class MessageIcon { Information, Warning, Error, Question };

// One entry of a file dialog's filter list, e.g. {"Ficheros de Apuestas (*.TXT)", "*.TXT"}.
struct FileFilter {
  std::string description;
  std::string pattern;
};

// Everything that talks to the user outside a window's own controls: message boxes, questions,
// file dialogs, and handing a file or address to the desktop. The desktop program implements it
// with Qt dialogs; tests use a scripted fake, so no test ever waits on a modal box.
class Prompter {
 public:
  virtual ~Prompter() = default;

  // A modal box; the title is "KOMBIRA" for everything but the portal window ("SELLADO").
  virtual void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) = 0;
  // Yes/No with the question icon and "No" as the default button; true means Yes.
  virtual bool AskYesNo(const std::string& title, const std::string& text) = 0;
  // A line of text (for example a file name); nullopt when cancelled.
  virtual std::optional<std::string> AskText(const std::string& title, const std::string& prompt,
                                             const std::string& initial_text) = 0;
  // Standard open dialog (existing files only); nullopt when cancelled.
  virtual std::optional<std::string> AskOpenFile(const std::string& title,
                                                 const std::vector<FileFilter>& filters) = 0;
  // Standard save dialog, confirming overwrites; nullopt when cancelled.
  virtual std::optional<std::string> AskSaveFile(const std::string& title,
                                                 const std::string& proposed_name,
                                                 const std::vector<FileFilter>& filters) = 0;
  // Opens a document or a web address with its associated application.
  virtual bool OpenWithDesktop(const std::string& path_or_url) = 0;
  // Opens a text file in the system's text editor.
  virtual bool OpenInTextEditor(const std::string& path) = 0;
};

}  // namespace kombira::platform
