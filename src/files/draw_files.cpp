#include "files/draw_files.h"

#include <QByteArray>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <optional>

#include "files/file_writer.h"
#include "platform/input_guard.h"
#include "platform/program_paths.h"
#include "workflow/bets_file.h"

namespace kombira::files {

using core::Tr;

namespace {

// Twenty years of draws with every column a results site adds stay far below this.
constexpr qint64 kMaxDrawFileBytes = 32 * 1024 * 1024;
constexpr std::size_t kMaxDrawLines = 200000;

enum class PrizeDecimal { Point, Comma };

// A layout: the header names of its columns (lower case) and how prizes are written.
struct DrawLayout {
  const char* date;
  std::array<const char*, 5> numbers;
  std::array<const char*, 2> stars;
  const char* prize_prefix;  // followed by the rank 1..13; nullptr when the layout has none
  PrizeDecimal decimal;
};

constexpr std::array<DrawLayout, 4> kLayouts = {{
    {"drawdate",
     {"ball 1", "ball 2", "ball 3", "ball 4", "ball 5"},
     {"lucky star 1", "lucky star 2"},
     nullptr,
     PrizeDecimal::Point},
    {"date_de_tirage",
     {"boule_1", "boule_2", "boule_3", "boule_4", "boule_5"},
     {"etoile_1", "etoile_2"},
     "rapport_du_rang",
     PrizeDecimal::Comma},
    {"fecha", {"n1", "n2", "n3", "n4", "n5"}, {"e1", "e2"}, nullptr, PrizeDecimal::Point},
    {"date", {"n1", "n2", "n3", "n4", "n5"}, {"s1", "s2"}, "p", PrizeDecimal::Point},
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

bool BlankLine(const std::vector<std::string_view>& fields) {
  return std::all_of(fields.begin(), fields.end(),
                     [](std::string_view field) { return field.empty(); });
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
    const std::optional<int64_t> cents = ParsePrize(cell, columns.layout->decimal);
    if (!cents) {
      reason = Tr(language, "premio no válido", "invalid prize");
      return false;
    }
    draw.prize_cents[r] = *cents;
    draw.has_prizes = true;
  }
  return true;
}

}  // namespace

std::string DrawHistoryPath() { return platform::ProgramFile(kDrawHistoryFileName); }

DrawFileRead ParseDrawText(std::string_view text, const std::string& name,
                           core::UiLanguage language) {
  DrawFileRead read;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const std::vector<std::string_view> lines = workflow::SplitLines(text, kMaxDrawLines + 1);
  if (lines.size() > kMaxDrawLines) {
    read.reason = platform::FileReason(name, Tr(language, "demasiadas líneas", "too many lines"));
    return read;
  }
  std::optional<Columns> columns;
  char separator = ',';
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t line_number = i + 1;
    if (!columns) {
      if (Trim(lines[i]).empty()) continue;
      separator = lines[i].find(';') != std::string_view::npos ? ';' : ',';
      columns = FindColumns(SplitFields(lines[i], separator));
      if (!columns) {
        read.reason = LineProblem(
            name, line_number,
            Tr(language, "no es un fichero de sorteos conocido", "not a known draw results file"),
            language);
        return read;
      }
      continue;
    }
    const std::vector<std::string_view> fields = SplitFields(lines[i], separator);
    if (BlankLine(fields)) continue;
    ++read.data_lines;
    core::PastDraw draw;
    std::string reason;
    if (!ReadDrawLine(fields, *columns, draw, language, reason)) {
      read.reason = LineProblem(name, line_number, reason, language);
      read.draws.clear();
      return read;
    }
    read.draws.push_back(draw);
  }
  if (!columns) {
    read.reason =
        platform::FileReason(name, Tr(language, "el fichero está vacío", "the file is empty"));
    return read;
  }
  read.ok = true;
  return read;
}

DrawFileRead ReadDrawFile(const std::string& path, core::UiLanguage language) {
  DrawFileRead read;
  QByteArray bytes;
  if (!platform::ReadRegularFile(path, kMaxDrawFileBytes, bytes, language, read.reason))
    return read;
  return ParseDrawText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                       path, language);
}

std::string DrawHistoryText(const core::DrawHistory& history) {
  std::string text = "date,n1,n2,n3,n4,n5,s1,s2";
  for (int r = 1; r <= core::kPrizeRankCount; ++r) {
    text += ",p";
    text += std::to_string(r);
  }
  text += "\r\n";
  for (const core::PastDraw& past : history.draws) {
    text += core::IsoDate(past.date);
    for (uint8_t value : past.draw) {
      text += ',';
      text += std::to_string(value);
    }
    for (int64_t cents : past.prize_cents) {
      text += ',';
      if (!past.has_prizes) continue;
      char amount[32];
      std::snprintf(amount, sizeof amount, "%lld.%02lld", static_cast<long long>(cents / 100),
                    static_cast<long long>(cents % 100));
      text += amount;
    }
    text += "\r\n";
  }
  return text;
}

FileResult LoadDrawHistory(const std::string& path, core::DrawHistory& history,
                           core::UiLanguage language) {
  FileResult result;
  result.path = path;
  history.draws.clear();
  if (!QFileInfo::exists(QString::fromStdString(path))) {
    result.ok = true;
    return result;
  }
  const DrawFileRead read = ReadDrawFile(path, language);
  core::MergeOutcome merged;
  if (read.ok) merged = core::MergeDraws(history, read.draws);
  if (!read.ok || merged.refused) {
    history.draws.clear();
    result.reason =
        read.ok ? platform::FileReason(path, Tr(language, "fechas repetidas", "repeated dates"))
                : read.reason;
    result.message =
        Tr(language,
           "No se pudo leer el historial de sorteos: ", "Could not read the draw history: ") +
        result.reason;
    return result;
  }
  result.ok = true;
  return result;
}

FileResult SaveDrawHistory(const std::string& path, const core::DrawHistory& history,
                           core::UiLanguage language) {
  return WriteWholeFile(path, DrawHistoryText(history), language);
}

DrawImport ImportDrawFiles(const std::vector<std::string>& paths, const std::string& history_path,
                           core::UiLanguage language, const FileLock::WaitNotice& on_wait) {
  DrawImport import;
  // Held from the load to the save, so a second import waits and merges into this one's result.
  const FileLock lock(history_path, language, on_wait);
  if (!lock.Locked()) {
    import.saved = false;
    import.save_problem = lock.Result().message;
    return import;
  }
  core::DrawHistory history;
  const FileResult loaded = LoadDrawHistory(history_path, history, language);
  if (!loaded.ok) {
    // Never write over a history that could not be read.
    import.saved = false;
    import.save_problem = loaded.message;
    return import;
  }
  bool changed = false;
  for (const std::string& path : paths) {
    const DrawFileRead read = ReadDrawFile(path, language);
    if (!read.ok) {
      ++import.refused_files;
      import.refused += read.data_lines;
      import.problems.push_back(read.reason);
      continue;
    }
    const core::MergeOutcome merged = core::MergeDraws(history, read.draws);
    if (merged.refused) {
      ++import.refused_files;
      import.refused += static_cast<int32_t>(read.draws.size());
      import.problems.push_back(platform::FileReason(
          path, Tr(language, "el sorteo del ", "the draw of ") +
                    core::IsoDate(merged.conflict_date) +
                    Tr(language, " no coincide con el que ya hay para esa fecha",
                       " differs from the one already held for that date")));
      continue;
    }
    import.added += merged.added;
    import.held += merged.held;
    changed = changed || merged.added > 0 || merged.prizes_filled > 0;
  }
  if (changed) {
    const FileResult saved = SaveDrawHistory(history_path, history, language);
    if (!saved.ok) {
      import.saved = false;
      import.save_problem = saved.message;
      import.added = 0;
    }
  }
  return import;
}

std::string DrawImportSummary(const DrawImport& import, core::UiLanguage language) {
  return Tr(language, "Sorteos añadidos: ", "Draws added: ") + std::to_string(import.added) +
         Tr(language, ", ya estaban: ", ", already held: ") + std::to_string(import.held) +
         Tr(language, ", rechazados: ", ", refused: ") + std::to_string(import.refused);
}

}  // namespace kombira::files
