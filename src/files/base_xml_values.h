#pragma once

// The value readers of a base document, shared by its section readers. Every failure is recorded
// in the section being read, never thrown.
#include <QDomElement>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "core/message_catalog.h"
#include "core/universe.h"
#include "filters/filter_set.h"

namespace kombira::files::detail {

// Whole numbers beyond this are not read as numbers at all; lists whose own range is checked
// afterwards read anything up to it, so a value such as 4294967298 is named against that range.
inline constexpr int64_t kWholeLimit = int64_t{1} << 40;

// One section of the load errors: remembers the description of its last failure and the line of
// the element it was met in. `file`, when known, is named after the description.
class Section {
 public:
  explicit Section(core::UiLanguage language, std::string file = {})
      : m_language(language), m_file(std::move(file)) {}

  core::UiLanguage Language() const { return m_language; }
  // The element whose values are read next (its line is named with a failure).
  void At(const QDomElement& element) { m_line = element.lineNumber(); }
  void Fail(std::string description) {
    m_failure = std::move(description);
    m_failure_line = m_line;
  }
  bool Failed() const { return !m_failure.empty(); }
  // " (file: line N)" for the element being read; nothing when the file is not known.
  std::string Where() const { return Where(m_line); }
  // Adds the line for this section (when something failed) and starts afresh.
  void Close(std::string& load_errors, const std::string& label);

 private:
  std::string Where(int line) const;

  core::UiLanguage m_language;
  std::string m_file;
  int m_line = 0;
  std::string m_failure;
  int m_failure_line = 0;
};

// 'value' as shown in a load error line.
std::string Quoted(const QString& value);

bool NameIs(const QDomElement& element, const char* upper_name);

// The element children of a node, in document order.
template <typename Fn>
void ForEachChild(const QDomNode& node, Fn&& fn) {
  for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) fn(e);
}

std::optional<QString> Attribute(const QDomElement& element, const char* name, Section& section);

// A whole decimal number with an optional sign and blanks around it.
std::optional<int64_t> ParseWhole(const QString& text);

// A number within [low, high]; a failure is recorded and nullopt returned otherwise.
std::optional<int64_t> ReadWideValue(const QString& text, int64_t low, int64_t high,
                                     Section& section);
std::optional<int> ReadValue(const QString& text, int64_t low, int64_t high, Section& section);
std::optional<int> ReadAttributeValue(const QDomElement& element, const char* name, int64_t low,
                                      int64_t high, Section& section);

// Each item of the comma list in attribute `name` within [low, high], in order; an empty list
// holds no item.
void ReadListAttribute(const QDomElement& element, const char* name, int64_t low, int64_t high,
                       Section& section, const std::function<void(int index, int64_t value)>& fn);

void ReadCountList(const QDomElement& element, filters::CountFlags& flags, Section& section);
void ReadNumberList(const QDomElement& element, const char* name, filters::NumberFlags& flags,
                    Section& section);

// Values set by position, the first to slot 1; values beyond the array are refused.
template <typename Array>
void ReadPositional(const QDomElement& element, Array& target, int64_t low, int64_t high,
                    Section& section) {
  ReadListAttribute(element, "valores", low, high, section, [&](int index, int value) {
    if (index > static_cast<int>(target.size())) {
      section.Fail(core::Tr(section.Language(), "hay más de ", "more than ") +
                   std::to_string(target.size()) +
                   core::Tr(section.Language(), " valores", " values"));
      return;
    }
    target[index - 1] = static_cast<typename Array::value_type>(value);
  });
}

void ReadFigures(const QDomElement& element, filters::FigureFlags& flags, Section& section);

// "min-max". Anything that does not split into exactly two parts is ignored without a failure.
template <typename T>
void ReadRange(const QDomElement& element, const char* name, T& minimum, T& maximum, int64_t low,
               int64_t high, Section& section) {
  const std::optional<QString> text = Attribute(element, name, section);
  if (!text) return;
  const QStringList parts = text->split(QLatin1Char('-'));
  if (parts.size() != 2) return;
  const std::optional<int> a = ReadValue(parts[0], low, high, section);
  const std::optional<int> b = ReadValue(parts[1], low, high, section);
  if (!a || !b) return;
  minimum = static_cast<T>(*a);
  maximum = static_cast<T>(*b);
}

template <typename T>
void ReadSingle(const QDomElement& element, T& target, int64_t low, int64_t high,
                Section& section) {
  if (const std::optional<int> v = ReadAttributeValue(element, "valor", low, high, section))
    target = static_cast<T>(*v);
}

}  // namespace kombira::files::detail
