#include "files/draw_file_read.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "files/archive_reader.h"
#include "files/csv_records.h"
#include "files/text_encoding.h"
#include "platform/input_guard.h"

namespace kombira::files {

using core::Tr;

namespace {

// Real lines have a few dozen columns (the operator's widest layout about a hundred); a line
// past these bounds is refused before it can take memory.
constexpr std::size_t kMaxFieldsPerLine = 1000;
constexpr std::size_t kMaxLineBytes = 1024 * 1024;

// A ZIP of results holds one CSV, or one a year; what it expands to is bounded like a file.
constexpr ArchiveLimits kDrawArchiveLimits{100, kMaxDrawFileBytes, kMaxDrawFileBytes, 100,
                                           1024 * 1024};

enum class PrizeDecimal { Point, Comma };

// How a layout numbers its prize ranks: always in the order the history keeps, or by the prize
// table in force on the draw's date.
enum class RankOrder { Stored, ByDate };

// A layout: the header names of its columns (lower case) and how prizes are written.
struct DrawLayout {
  const char* date;
  std::array<const char*, 5> numbers;
  std::array<const char*, 2> stars;
  const char* prize_prefix;  // followed by the rank 1..13; nullptr when the layout has none
  PrizeDecimal decimal;
  RankOrder ranks;
};

constexpr std::array<DrawLayout, 4> kLayouts = {{
    {"drawdate",
     {"ball 1", "ball 2", "ball 3", "ball 4", "ball 5"},
     {"lucky star 1", "lucky star 2"},
     nullptr,
     PrizeDecimal::Point,
     RankOrder::Stored},
    {"date_de_tirage",
     {"boule_1", "boule_2", "boule_3", "boule_4", "boule_5"},
     {"etoile_1", "etoile_2"},
     "rapport_du_rang",
     PrizeDecimal::Comma,
     RankOrder::ByDate},
    {"fecha",
     {"n1", "n2", "n3", "n4", "n5"},
     {"e1", "e2"},
     nullptr,
     PrizeDecimal::Point,
     RankOrder::Stored},
    {"date",
     {"n1", "n2", "n3", "n4", "n5"},
     {"s1", "s2"},
     "p",
     PrizeDecimal::Point,
     RankOrder::Stored},
}};

// Where a layout's columns are in one file.
struct Columns {
  const DrawLayout* layout = nullptr;
  int date = -1;
  std::array<int, 7> balls{};
  std::array<int, core::kPrizeRankCount> prizes{};  // -1 for a rank without a column
  bool any_prize = false;
};

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '"')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '"')) {
    text.remove_suffix(1);
  }
  return text;
}

// The fields of a short text (a date), trimmed.
std::vector<std::string_view> SplitFields(std::string_view line, char separator) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = line.find(separator, start);
    fields.push_back(Trim(line.substr(start, at == std::string_view::npos ? at : at - start)));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return fields;
}

// How many fields count: trailing empty ones (a separator closing every line) do not.
std::size_t FilledWidth(const std::vector<std::string_view>& fields) {
  std::size_t width = fields.size();
  while (width > 0 && fields[width - 1].empty()) --width;
  return width;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The column of a rank's prize: named exactly, or with a suffix after "_" as some sites add
// ("rapport_du_rang1_euro_millions"); the first one wins.
int FindPrize(const std::vector<std::string>& names, const std::string& name) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name || names[i].rfind(name + "_", 0) == 0) return static_cast<int>(i);
  }
  return -1;
}

std::optional<Columns> FindColumns(const std::vector<std::string_view>& header) {
  std::vector<std::string> names;
  for (std::string_view field : header) names.push_back(Lower(field));
  auto find = [&](const std::string& name) {
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
  };
  for (const DrawLayout& layout : kLayouts) {
    Columns columns;
    columns.layout = &layout;
    columns.date = find(layout.date);
    bool complete = columns.date >= 0;
    for (int i = 0; i < 7; ++i) {
      const char* name = i < 5 ? layout.numbers[static_cast<std::size_t>(i)]
                               : layout.stars[static_cast<std::size_t>(i - 5)];
      columns.balls[static_cast<std::size_t>(i)] = find(name);
      complete = complete && columns.balls[static_cast<std::size_t>(i)] >= 0;
    }
    if (!complete) continue;
    for (int r = 0; r < core::kPrizeRankCount; ++r) {
      const int at =
          layout.prize_prefix == nullptr
              ? -1
              : FindPrize(names, std::string(layout.prize_prefix) + std::to_string(r + 1));
      columns.prizes[static_cast<std::size_t>(r)] = at;
      columns.any_prize = columns.any_prize || at >= 0;
    }
    return columns;
  }
  return std::nullopt;
}

std::optional<int> SmallNumber(std::string_view text, std::size_t max_digits) {
  if (text.empty() || text.size() > max_digits) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

int MonthOf(std::string_view name) {
  static constexpr std::array<const char*, 12> kMonths = {"jan", "feb", "mar", "apr", "may", "jun",
                                                          "jul", "aug", "sep", "oct", "nov", "dec"};
  const std::string lower = Lower(name);
  for (std::size_t m = 0; m < kMonths.size(); ++m) {
    if (lower == kMonths[m]) return static_cast<int>(m) + 1;
  }
  return 0;
}

// yyyy-mm-dd, dd/mm/yyyy, dd-mm-yyyy, yyyymmdd or dd-Mon-yyyy, as yyyymmdd.
std::optional<int32_t> ParseDate(std::string_view text) {
  std::optional<int> year;
  std::optional<int> month;
  std::optional<int> day;
  if (text.size() == 8 && text.find_first_not_of("0123456789") == std::string_view::npos) {
    year = SmallNumber(text.substr(0, 4), 4);
    month = SmallNumber(text.substr(4, 2), 2);
    day = SmallNumber(text.substr(6, 2), 2);
  } else {
    const char separator = text.find('/') != std::string_view::npos ? '/' : '-';
    const std::vector<std::string_view> parts = SplitFields(text, separator);
    if (parts.size() != 3) return std::nullopt;
    if (parts[0].size() == 4) {
      year = SmallNumber(parts[0], 4);
      month = SmallNumber(parts[1], 2);
      day = SmallNumber(parts[2], 2);
    } else {
      day = SmallNumber(parts[0], 2);
      const int named = MonthOf(parts[1]);
      month = named > 0 ? std::optional<int>(named) : SmallNumber(parts[1], 2);
      year = parts[2].size() == 4 ? SmallNumber(parts[2], 4) : std::nullopt;
    }
  }
  if (!year || !month || !day || !core::IsCalendarDate(*year, *month, *day)) {
    return std::nullopt;
  }
  return *year * 10000 + *month * 100 + *day;
}

// A prize per winner in cents: digits with an optional decimal part of one or two digits;
// blanks, the euro sign and (with a decimal comma) thousands points are left out.
std::optional<int64_t> ParsePrize(std::string_view text, PrizeDecimal decimal) {
  std::string digits;
  const char point = decimal == PrizeDecimal::Comma ? ',' : '.';
  const char thousands = decimal == PrizeDecimal::Comma ? '.' : ',';
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' || c == thousands) continue;
    if (text.substr(i, 3) == "\xE2\x82\xAC") {  // "€"
      i += 2;
      continue;
    }
    if (text.substr(i, 2) == "\xC2\xA0") {  // no-break space
      ++i;
      continue;
    }
    digits += c == point ? '.' : c;
  }
  const std::size_t dot = digits.find('.');
  const std::string whole = digits.substr(0, dot);
  std::string fraction = dot == std::string::npos ? std::string() : digits.substr(dot + 1);
  if (whole.empty() || whole.size() > 12 || fraction.size() > 2) return std::nullopt;
  if ((whole + fraction).find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  fraction.resize(2, '0');
  return std::stoll(whole) * 100 + std::stoll(fraction);
}

std::string LineProblem(const std::string& name, std::size_t line, const std::string& reason,
                        core::UiLanguage language) {
  return platform::FileReason(
      name, Tr(language, "línea ", "line ") + std::to_string(line) + ": " + reason);
}

// Reads one data line into `draw`; the reason in the user's language when it is not a draw.
bool ReadDrawLine(const std::vector<std::string_view>& fields, const Columns& columns,
                  core::PastDraw& draw, core::UiLanguage language, std::string& reason) {
  int needed = columns.date;
  for (int at : columns.balls) needed = std::max(needed, at);
  if (static_cast<int>(fields.size()) <= needed) {
    reason = Tr(language, "faltan columnas", "missing columns");
    return false;
  }
  const std::optional<int32_t> date = ParseDate(fields[static_cast<std::size_t>(columns.date)]);
  if (!date) {
    reason = Tr(language, "fecha no válida", "invalid date");
    return false;
  }
  draw.date = *date;
  for (std::size_t i = 0; i < 7; ++i) {
    const std::string_view cell = fields[static_cast<std::size_t>(columns.balls[i])];
    const std::optional<int> value = SmallNumber(cell, 3);
    if (!value) {
      reason = cell.empty() ? Tr(language, "faltan números", "missing numbers")
                            : Tr(language, "número no válido", "invalid number");
      return false;
    }
    draw.draw[i] = static_cast<uint8_t>(std::min(*value, 255));
  }
  if (!core::NormalizePastDraw(draw.draw, language, reason)) return false;
  for (std::size_t r = 0; r < columns.prizes.size(); ++r) {
    const int at = columns.prizes[r];
    if (at < 0 || at >= static_cast<int>(fields.size())) continue;
    const std::string_view cell = fields[static_cast<std::size_t>(at)];
    if (cell.empty()) continue;
    const int stored = columns.layout->ranks == RankOrder::ByDate
                           ? core::PrizeRankIndex(draw.date, static_cast<int>(r) + 1)
                           : static_cast<int>(r);
    if (stored < 0) continue;  // a rank the table of that date did not have
    const std::optional<int64_t> cents = ParsePrize(cell, columns.layout->decimal);
    if (!cents) {
      reason = Tr(language, "premio no válido", "invalid prize");
      return false;
    }
    draw.prize_cents[static_cast<std::size_t>(stored)] = *cents;
    draw.has_prizes = true;
  }
  return true;
}

}  // namespace

namespace {

// The first line that is not blank: where it starts and its number.
std::optional<std::pair<std::size_t, std::size_t>> FirstFilledLine(std::string_view text) {
  std::size_t at = 0;
  std::size_t line = 1;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
    if (!Trim(text.substr(at, end - at)).empty()) return std::make_pair(at, line);
    at = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
    ++line;
  }
  return std::nullopt;
}

std::string RecordProblem(CsvRecords::Status status, core::UiLanguage language) {
  switch (status) {
    case CsvRecords::Status::TooManyFields:
      return Tr(language, "demasiadas columnas (más de ", "too many columns (more than ") +
             std::to_string(kMaxFieldsPerLine) + ")";
    case CsvRecords::Status::TooLong:
      return Tr(language, "línea demasiado larga (más de ", "line too long (more than ") +
             std::to_string(kMaxLineBytes) + " bytes)";
    default:
      return Tr(language, "comillas sin cerrar", "unclosed quotes");
  }
}

}  // namespace

DrawFileRead ParseDrawText(std::string_view bytes, const std::string& name,
                           core::UiLanguage language) {
  DrawFileRead read;
  std::string converted;
  const std::string_view text = TextAsUtf8(bytes, converted);
  const auto header_line = FirstFilledLine(text);
  if (!header_line) {
    read.reason =
        platform::FileReason(name, Tr(language, "el fichero está vacío", "the file is empty"));
    return read;
  }
  const auto [header_at, header_number] = *header_line;
  const std::string_view from_header = text.substr(header_at);
  const auto fail = [&](std::size_t line, const std::string& reason) {
    read.reason = LineProblem(name, line, reason, language);
    read.draws = {};
  };
  // The separator is the one that makes a known header: a semicolon, a tab (a spreadsheet's
  // "Unicode text") or a comma.
  std::optional<CsvRecords> records;
  std::optional<Columns> columns;
  std::size_t header_width = 0;
  const std::string_view first_line = from_header.substr(0, from_header.find_first_of("\r\n"));
  for (const char separator : {';', '\t', ','}) {
    if (separator != ',' && first_line.find(separator) == std::string_view::npos) continue;
    records.emplace(from_header, separator, kMaxFieldsPerLine, kMaxLineBytes, header_number);
    const CsvRecords::Status status = records->Next();
    if (status != CsvRecords::Status::Record) {
      fail(header_number, RecordProblem(status, language));
      return read;
    }
    std::vector<std::string_view> header = records->Fields();
    for (std::string_view& field : header) field = Trim(field);
    columns = FindColumns(header);
    header_width = FilledWidth(header);
    if (columns) break;
  }
  if (!columns) {
    fail(header_number,
         Tr(language, "no es un fichero de sorteos conocido", "not a known draw results file"));
    return read;
  }
  // After a bad line the rest is still counted, so the refused count covers every draw line.
  std::vector<std::string_view> fields;
  std::size_t lines = 1;
  for (;;) {
    const CsvRecords::Status status = records->Next();
    if (status == CsvRecords::Status::End) break;
    if (++lines > kMaxDrawLines) {
      fail(records->Line(),
           Tr(language, "demasiadas líneas (más de ", "too many lines (more than ") +
               std::to_string(kMaxDrawLines) + ")");
      return read;
    }
    fields = records->Fields();
    for (std::string_view& field : fields) field = Trim(field);
    if (status == CsvRecords::Status::Record && FilledWidth(fields) == 0) continue;
    ++read.data_lines;
    if (!read.reason.empty()) continue;
    std::string reason;
    core::PastDraw draw;
    if (status != CsvRecords::Status::Record) {
      reason = RecordProblem(status, language);
    } else if (FilledWidth(fields) > header_width) {
      // One field too many shifts a number into the stars: the count must match the header's.
      reason = Tr(language, "número de columnas erróneo: ", "wrong number of columns: ") +
               std::to_string(FilledWidth(fields)) +
               Tr(language, ", la cabecera tiene ", ", the header has ") +
               std::to_string(header_width);
    } else if (ReadDrawLine(fields, *columns, draw, language, reason)) {
      read.draws.push_back(draw);
      continue;
    }
    fail(records->Line(), reason);
  }
  read.ok = read.reason.empty();
  return read;
}

namespace {

// Every CSV of a ZIP archive, read as one file named "archive: entry".
DrawFileRead ReadDrawArchive(std::string_view bytes, const std::string& path,
                             core::UiLanguage language) {
  DrawFileRead read;
  std::string entry_problem;
  const bool opened = ReadZipFiles(
      bytes, path, ".csv", kDrawArchiveLimits, language,
      [&](const std::string& entry, std::string_view contents) {
        DrawFileRead part = ParseDrawText(contents, path + ": " + entry, language);
        read.data_lines += part.data_lines;
        if (!part.ok && entry_problem.empty()) entry_problem = part.reason;
        if (entry_problem.empty()) {
          read.draws.insert(read.draws.end(), part.draws.begin(), part.draws.end());
        } else {
          read.draws = {};
        }
      },
      read.reason);
  if (opened && !entry_problem.empty()) read.reason = entry_problem;
  read.ok = opened && entry_problem.empty();
  if (!read.ok) read.draws = {};
  return read;
}

}  // namespace

DrawFileRead ReadDrawFile(const std::string& path, core::UiLanguage language) {
  DrawFileRead read;
  QByteArray bytes;
  if (!platform::ReadRegularFile(path, kMaxDrawFileBytes, bytes, language, read.reason))
    return read;
  const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  if (LooksLikeZip(view)) return ReadDrawArchive(view, path, language);
  return ParseDrawText(view, path, language);
}

}  // namespace kombira::files
