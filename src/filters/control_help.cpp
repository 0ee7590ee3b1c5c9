#include "filters/control_help.h"

#include <vector>

namespace kombira::filters {

namespace {

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" .:");
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(" .:");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string FigureExplanation(const std::string& figure, core::UiLanguage language) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dash = figure.find('-', start);
    parts.push_back(figure.substr(start, dash - start));
    if (dash == std::string::npos) break;
    start = dash + 1;
  }
  if (parts.size() < 2) return {};
  const bool spanish = core::IsSpanish(language);
  std::string text =
      parts[0] + (spanish ? (parts[0] == "1" ? " número en un grupo" : " números en un grupo")
                          : (parts[0] == "1" ? " number in one group" : " numbers in one group"));
  for (std::size_t i = 1; i < parts.size(); ++i) {
    text += i + 1 == parts.size() ? (spanish ? " y " : " and ") : ", ";
    text += parts[i] + (spanish ? " en otro" : " in another");
  }
  return text;
}

std::string CountButtonToolTip(const std::string& row_label, core::UiLanguage language) {
  const std::string name = Trimmed(row_label);
  return core::Tr(language, "Elige los aciertos aceptados", "Picks the accepted counts") +
         (name.empty() ? std::string() : core::Tr(language, " de ", " of ") + name);
}

std::string CountPickerTitle(const std::string& picker_title, const std::string& filter_title) {
  return filter_title.empty() ? picker_title : picker_title + " - " + filter_title;
}

}  // namespace kombira::filters
