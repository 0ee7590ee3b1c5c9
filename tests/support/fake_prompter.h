#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/prompter.h"

namespace kombira::testing {

// A scripted Prompter: records every box it was asked to show and hands out preset answers in
// order. With no answer left, questions get "No" and dialogs are cancelled, so a test never hangs.
class FakePrompter : public platform::Prompter {
 public:
  struct Shown {
    std::string title;
    std::string text;
    platform::MessageIcon icon;
  };

  std::vector<Shown> messages;  // message boxes and questions, in order
  std::vector<std::string> dialog_titles;
  std::vector<std::vector<platform::FileFilter>> dialog_filters;
  std::vector<std::string> proposed_names;
  std::vector<std::string> opened;  // documents and addresses handed to the desktop
  std::vector<std::string> edited;  // files opened in the text editor

  std::deque<bool> yes_no_answers;
  std::deque<std::optional<std::string>> text_answers;
  std::deque<std::optional<std::string>> file_answers;  // open and save dialogs share this
  bool desktop_succeeds = true;

  void ShowMessage(const std::string& title, const std::string& text,
                   platform::MessageIcon icon) override {
    messages.push_back({title, text, icon});
  }
  bool AskYesNo(const std::string& title, const std::string& text) override {
    messages.push_back({title, text, platform::MessageIcon::Question});
    return Next(yes_no_answers, false);
  }
  std::optional<std::string> AskText(const std::string& title, const std::string&,
                                     const std::string&) override {
    dialog_titles.push_back(title);
    return Next(text_answers, std::optional<std::string>());
  }
  std::optional<std::string> AskOpenFile(
      const std::string& title, const std::vector<platform::FileFilter>& filters) override {
    dialog_titles.push_back(title);
    dialog_filters.push_back(filters);
    return Next(file_answers, std::optional<std::string>());
  }
  std::optional<std::string> AskSaveFile(
      const std::string& title, const std::string& proposed,
      const std::vector<platform::FileFilter>& filters) override {
    dialog_titles.push_back(title);
    dialog_filters.push_back(filters);
    proposed_names.push_back(proposed);
    return Next(file_answers, std::optional<std::string>());
  }
  bool OpenWithDesktop(const std::string& target) override {
    opened.push_back(target);
    return desktop_succeeds;
  }
  bool OpenInTextEditor(const std::string& path) override {
    edited.push_back(path);
    return desktop_succeeds;
  }

  // The text of the last message box, or "" when none was shown.
  std::string LastText() const { return messages.empty() ? "" : messages.back().text; }

 private:
  template <typename T>
  static T Next(std::deque<T>& answers, T fallback) {
    if (answers.empty()) return fallback;
    T answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

}  // namespace kombira::testing
