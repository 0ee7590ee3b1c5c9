// The value readers of a base document.
#include "files/base_xml_values.h"

#include "files/base_xml.h"
#include "platform/input_guard.h"

namespace kombira::files::detail {

namespace {

using core::Tr;
using core::UiLanguage;

constexpr int kShownValueChars = 40;

std::string Shown(const QString& value) {
  QString text = value.left(kShownValueChars);
  for (QChar& c : text)
    if (c.unicode() < 0x20) c = QLatin1Char(' ');
  if (value.size() > kShownValueChars) text += QStringLiteral("...");
  return text.toStdString();
}

// Each item of a comma list within [low, high], in order; an empty list holds no item.
void ForEachListItem(const QString& list, int64_t low, int64_t high, Section& section,
                     const std::function<void(int index, int64_t value)>& fn) {
  if (list.trimmed().isEmpty()) return;
  const QStringList items = list.split(QLatin1Char(','));
  for (qsizetype i = 0; i < items.size(); ++i) {
    if (const std::optional<int64_t> value = ReadWideValue(items[i], low, high, section))
      fn(static_cast<int>(i) + 1, *value);
  }
}

}  // namespace

void Section::Close(std::string& load_errors, const std::string& label) {
  if (Failed()) AddLoadError(load_errors, label, m_failure + Where(m_failure_line));
  m_failure.clear();
}

std::string Section::Where(int line) const {
  if (m_file.empty() || line <= 0) return {};
  return " (" +
         platform::FileReason(m_file, Tr(m_language, "línea ", "line ") + std::to_string(line)) +
         ")";
}

std::string Quoted(const QString& value) {
  std::string text(1, '\'');
  text += Shown(value);
  text += '\'';
  return text;
}

bool NameIs(const QDomElement& element, const char* upper_name) {
  return element.tagName().toUpper() == QLatin1String(upper_name);
}

std::optional<QString> Attribute(const QDomElement& element, const char* name, Section& section) {
  section.At(element);
  const QString key = QString::fromLatin1(name);
  if (!element.hasAttribute(key)) {
    const std::string tag = element.tagName().toStdString();
    section.Fail(Tr(section.Language(), "falta el atributo '", "attribute '") + std::string(name) +
                 Tr(section.Language(), "' en <", "' missing in <") + tag + ">");
    return std::nullopt;
  }
  return element.attribute(key);
}

std::optional<int64_t> ParseWhole(const QString& text) {
  const QString t = text.trimmed();
  qsizetype i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
  if (i == t.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < t.size(); ++i) {
    const char16_t c = t[i].unicode();
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
    if (value > kWholeLimit) return std::nullopt;  // far outside every table
  }
  return negative ? -value : value;
}

std::optional<int64_t> ReadWideValue(const QString& text, int64_t low, int64_t high,
                                     Section& section) {
  const std::optional<int64_t> value = ParseWhole(text);
  const UiLanguage lang = section.Language();
  if (!value) {
    section.Fail(Quoted(text) + Tr(lang, " no es un número", " is not a number"));
    return std::nullopt;
  }
  if (*value < low || *value > high) {
    section.Fail(Tr(lang, "el valor ", "value ") + std::to_string(*value) +
                 Tr(lang, " está fuera del intervalo ", " is outside ") + std::to_string(low) +
                 "-" + std::to_string(high));
    return std::nullopt;
  }
  return *value;
}

std::optional<int> ReadValue(const QString& text, int64_t low, int64_t high, Section& section) {
  const std::optional<int64_t> value = ReadWideValue(text, low, high, section);
  if (!value) return std::nullopt;
  return static_cast<int>(*value);
}

std::optional<int> ReadAttributeValue(const QDomElement& element, const char* name, int64_t low,
                                      int64_t high, Section& section) {
  const std::optional<QString> text = Attribute(element, name, section);
  if (!text) return std::nullopt;
  return ReadValue(*text, low, high, section);
}

void ReadListAttribute(const QDomElement& element, const char* name, int64_t low, int64_t high,
                       Section& section, const std::function<void(int index, int64_t value)>& fn) {
  if (const std::optional<QString> list = Attribute(element, name, section))
    ForEachListItem(*list, low, high, section, fn);
}

void ReadCountList(const QDomElement& element, filters::CountFlags& flags, Section& section) {
  ReadListAttribute(element, "valores", 0, 5, section, [&](int, int c) { flags[c] = 1; });
}

void ReadNumberList(const QDomElement& element, const char* name, filters::NumberFlags& flags,
                    Section& section) {
  ReadListAttribute(element, name, 1, 50, section, [&](int, int n) { flags[n - 1] = 1; });
}

void ReadFigures(const QDomElement& element, filters::FigureFlags& flags, Section& section) {
  ReadPositional(element, flags, 0, 1, section);
}

}  // namespace kombira::files::detail
