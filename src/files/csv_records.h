#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kombira::files {

// Reads delimited text one record at a time. A field in double quotes may hold the separator,
// line breaks and doubled quotes; CR LF, LF and CR end a record. A record keeps at most
// `max_fields` fields and `max_bytes` bytes of text, so a hostile file costs no more memory than
// that whatever its shape; a record past either bound is read to its end and reported.
class CsvRecords {
 public:
  enum class Status { Record, End, TooManyFields, TooLong, UnclosedQuote };

  CsvRecords(std::string_view text, char separator, std::size_t max_fields, std::size_t max_bytes,
             std::size_t first_line = 1);

  // Reads the next record. Its fields stay valid until the next call.
  Status Next();
  const std::vector<std::string_view>& Fields() const { return m_fields; }
  // The line (1-based) the last record started on.
  std::size_t Line() const { return m_record_line; }

 private:
  // Appends text[from, to) to the record, counting the line breaks it holds.
  void Take(std::size_t from, std::size_t to);
  bool AtLineEnd() const;
  void SkipLineEnd();

  std::string_view m_text;
  char m_separator;
  std::size_t m_max_fields;
  std::size_t m_max_bytes;
  std::size_t m_at = 0;
  std::size_t m_line;
  std::size_t m_record_line = 0;
  bool m_too_long = false;
  std::string m_buffer;  // the record's field texts, quotes removed
  std::vector<std::pair<std::size_t, std::size_t>> m_spans;
  std::vector<std::string_view> m_fields;
};

}  // namespace kombira::files
