#include "files/csv_records.h"

#include <algorithm>

namespace kombira::files {

CsvRecords::CsvRecords(std::string_view text, char separator, std::size_t max_fields,
                       std::size_t max_bytes, std::size_t first_line)
    : m_text(text),
      m_separator(separator),
      m_max_fields(max_fields),
      m_max_bytes(max_bytes),
      m_line(first_line) {}

void CsvRecords::Take(std::size_t from, std::size_t to) {
  const std::string_view part = m_text.substr(from, to - from);
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (part[i] == '\n' || (part[i] == '\r' && (i + 1 == part.size() || part[i + 1] != '\n'))) {
      ++m_line;
    }
  }
  if (m_too_long || m_buffer.size() + part.size() > m_max_bytes) {
    m_too_long = true;
    return;
  }
  m_buffer.append(part);
}

bool CsvRecords::AtLineEnd() const {
  return m_at >= m_text.size() || m_text[m_at] == '\n' || m_text[m_at] == '\r';
}

void CsvRecords::SkipLineEnd() {
  if (m_at >= m_text.size()) return;
  if (m_text[m_at] == '\r' && m_at + 1 < m_text.size() && m_text[m_at + 1] == '\n') ++m_at;
  ++m_at;
  ++m_line;
}

CsvRecords::Status CsvRecords::Next() {
  m_fields.clear();
  if (m_at >= m_text.size()) return Status::End;
  m_record_line = m_line;
  m_buffer.clear();
  m_spans.clear();
  m_too_long = false;
  std::size_t field_count = 0;
  for (;;) {
    const std::size_t start = m_buffer.size();
    // Spaces may come before an opening quote.
    std::size_t quote = m_at;
    while (quote < m_text.size() && m_text[quote] == ' ') ++quote;
    if (quote < m_text.size() && m_text[quote] == '"') {
      m_at = quote + 1;
      for (;;) {
        const std::size_t close = m_text.find('"', m_at);
        if (close == std::string_view::npos) {
          Take(m_at, m_text.size());
          m_at = m_text.size();
          return Status::UnclosedQuote;
        }
        Take(m_at, close);
        m_at = close + 1;
        if (m_at < m_text.size() && m_text[m_at] == '"') {
          Take(m_at, m_at + 1);  // a doubled quote stands for one
          ++m_at;
        } else {
          break;
        }
      }
    }
    // Whatever follows up to the separator or the line end is taken as written.
    std::size_t end = m_at;
    while (end < m_text.size() && m_text[end] != m_separator && m_text[end] != '\n' &&
           m_text[end] != '\r') {
      ++end;
    }
    Take(m_at, end);
    m_at = end;
    if (++field_count <= m_max_fields) m_spans.emplace_back(start, m_buffer.size() - start);
    if (AtLineEnd()) break;
    ++m_at;  // the separator
  }
  SkipLineEnd();
  if (m_too_long) return Status::TooLong;
  if (field_count > m_max_fields) return Status::TooManyFields;
  const std::string_view buffer(m_buffer);
  for (const auto& [at, size] : m_spans) m_fields.push_back(buffer.substr(at, size));
  return Status::Record;
}

}  // namespace kombira::files
