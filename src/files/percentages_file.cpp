#include "files/percentages_file.h"

#include <QString>
#include <optional>
#include <string_view>
#include <vector>

#include "core/message_catalog.h"
#include "files/file_writer.h"
#include "platform/input_guard.h"
#include "workflow/bets_file.h"

namespace kombira::files {

namespace {

// One line of fifty values of at most three digits; anything far larger is not such a file.
constexpr qint64 kMaxPercentagesBytes = 1024 * 1024;

// A decimal number: an optional sign, digits, an optional fraction after a point. Nothing else.
std::optional<double> NumberValue(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  double value = 0;
  bool any_digit = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    any_digit = true;
    value = value * 10 + (text[i] - '0');
  }
  if (i < text.size() && text[i] == '.') {
    double scale = 0.1;
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10) {
      any_digit = true;
      value += (text[i] - '0') * scale;
    }
  }
  if (!any_digit || i != text.size()) return std::nullopt;
  return negative ? -value : value;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

FileResult SavePercentagesFile(const std::string& chosen_path, const RatingLists& lists,
                               core::UiLanguage language) {
  FileResult result;
  result.path = ReplaceShortExtension(chosen_path, ".txt");
  std::string line;
  for (std::size_t i = 0; i < lists.size(); ++i) {
    if (i > 0) line += ' ';
    line += std::to_string(lists[i]);
  }
  line += "\r\n";
  const FileResult written = WriteWholeFile(result.path, line, language);
  if (!written.ok) {
    result.message = core::Message(core::MessageId::kPercentagesSaveFailed, language) + " (" +
                     written.reason + ")";
    return result;
  }
  result.ok = true;
  return result;
}

FileResult ReadPercentagesFile(const std::string& path, RatingLists& lists,
                               const EnabledLists& enabled, core::UiLanguage language) {
  FileResult result;
  result.message = core::Message(core::MessageId::kPercentagesLoadFailed, language);
  result.path = path;
  QByteArray bytes;
  if (!platform::ReadRegularFile(path, kMaxPercentagesBytes, bytes, language, result.reason)) {
    result.message += " (" + result.reason + ")";
    return result;
  }
  const std::vector<std::string_view> first =
      workflow::SplitLines(workflow::WithoutByteOrderMark(std::string_view(
                               bytes.constData(), static_cast<std::size_t>(bytes.size()))),
                           1);
  std::vector<std::string_view> values;
  if (!first.empty()) {
    std::string_view line = TrimBlanks(first.front());
    // Split at every single blank, as written; two blanks in a row leave an empty value.
    for (std::size_t start = 0;;) {
      const std::size_t blank = line.find(' ', start);
      values.push_back(line.substr(start, blank == std::string_view::npos ? blank : blank - start));
      if (blank == std::string_view::npos) break;
      start = blank + 1;
    }
  }
  // Each refusal names the file, what is wrong and the value's place on the only line read.
  const auto refuse = [&](std::size_t index, const char* spanish, const char* english) {
    result.reason = platform::FileReason(
        path, platform::AtLine(std::string(core::Tr(language, spanish, english)) +
                                   core::Tr(language, " (valor ", " (value ") +
                                   std::to_string(index + 1) + ")",
                               1, language));
    result.message += " (" + result.reason + ")";
    return result;
  };
  for (std::size_t i = 0; i < lists.size(); ++i) {
    if (i >= values.size())
      return refuse(i, "faltan valores: hacen falta 50", "values are missing: 50 are needed");
    const std::optional<double> value = NumberValue(values[i]);
    if (!value) return refuse(i, "no es un número", "not a number");
    if (*value == 0) continue;
    const auto rating = static_cast<int>(*value);
    if (*value != rating || rating < 1 || rating > 100)
      return refuse(i, "no es un número entero de 1 a 100", "not a whole number from 1 to 100");
    if (!enabled[i])
      return refuse(i, "da valor a un número no seleccionado", "rates a number not selected");
    lists[i] = rating;
  }
  result.ok = true;
  result.message.clear();
  return result;
}

}  // namespace kombira::files
