#include "workflow/bets_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <new>

#include "core/message_catalog.h"

namespace kombira::workflow {

namespace {

using core::Tr;

constexpr int kMinLineLength = 14;

// A line ends at CR LF, LF or CR: files written on Linux (LF) or old Macs (CR) must import every
// bet, not one long line.
class LineCursor {
 public:
  explicit LineCursor(std::string_view text) : m_text(text) {}

  bool Next(std::string_view& line) {
    if (m_pos >= m_text.size()) return false;
    const std::size_t start = m_pos;
    std::size_t end = start;
    while (end < m_text.size() && m_text[end] != '\r' && m_text[end] != '\n') ++end;
    line = m_text.substr(start, end - start);
    m_pos = end;
    if (m_pos < m_text.size()) {
      if (m_text[m_pos] == '\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '\n') ++m_pos;
      ++m_pos;
    }
    return true;
  }

 private:
  std::string_view m_text;
  std::size_t m_pos = 0;
};

bool IsCompactSeparator(char c) { return c == '*' || c == '-' || c == ',' || c == '+' || c == ' '; }
bool IsTokenSeparator(char c) { return c == ' ' || c == '*' || c == '+' || c == '-'; }
bool IsCsvSeparator(char c) { return c == ',' || c == ';'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

enum class LineFault { None, FewerThanFive, NumberRange, NumberOrder, FewerThanSeven, StarRange };

const char* LineFaultText(LineFault fault, core::UiLanguage language) {
  switch (fault) {
    case LineFault::FewerThanFive:
      return Tr(language, "Apuesta con menos de 5 números (Apuesta ",
                "Ticket haven't 5 numbers (Ticket ");
    case LineFault::NumberRange:
      return Tr(language, "Apuestas con números fuera del intervalo 1-50 (Apuesta ",
                "Tickets with numbers not in 1-50 (Ticket ");
    case LineFault::NumberOrder:
      return Tr(language, "Apuestas con números no en orden ascendente (Apuesta ",
                "Tickets with numbers not in ascendent order (Ticket ");
    case LineFault::FewerThanSeven:
      return Tr(language, "Apuesta con menos de 7 números (Apuesta ",
                "Ticket haven't 7 numbers (Ticket ");
    case LineFault::StarRange:
      return Tr(language, "Apuestas con estrellas fuera del intervalo 1-12 (Apuesta ",
                "Tickets with stars not in 1-12 (Ticket ");
    case LineFault::None:
      break;
  }
  return "";
}

// A failure that is not about one bet's values (unreadable file, a field that is not a number).
struct OtherFailure {
  std::string description;
};

// The field as the user wrote it, safe to show: at most 12 characters, control bytes as '?'.
std::string Shown(std::string_view field) {
  std::string shown;
  for (char c : field.substr(0, 12)) shown += (static_cast<unsigned char>(c) < 32) ? '?' : c;
  return shown;
}

OtherFailure NotANumber(std::string_view field, core::UiLanguage language) {
  return {Tr(language, "El valor \"", "The value \"") + Shown(field) +
          Tr(language, "\" no es un número", "\" is not a number")};
}

// A decimal token as the separated mode reads it: digits with at most one decimal separator
// ("." or ","). Kept exact without floating point: the whole part (saturated) and where the
// fraction lies against one half, which is all the range checks and the rounding need.
struct DecimalValue {
  int64_t whole = 0;
  enum Fraction { kZero, kBelowHalf, kHalf, kAboveHalf } fraction = kZero;

  // Rounded to an integer, a half to even.
  int64_t Rounded() const {
    if (fraction == kAboveHalf) return whole + 1;
    if (fraction == kHalf) return whole + (whole & 1);
    return whole;
  }
  bool InRealRange(int64_t low, int64_t high) const {
    return whole >= low && (whole < high || (whole == high && fraction == kZero));
  }
};

bool ParseDecimal(std::string_view token, DecimalValue& value) {
  value = DecimalValue{};
  std::size_t i = 0;
  bool any_digit = false;
  for (; i < token.size() && IsDigit(token[i]); ++i) {
    any_digit = true;
    if (value.whole < 1'000'000'000) value.whole = value.whole * 10 + (token[i] - '0');
  }
  if (i < token.size() && (token[i] == '.' || token[i] == ',')) {
    ++i;
    int first = -1;
    bool nonzero_after_first = false;
    for (; i < token.size() && IsDigit(token[i]); ++i) {
      any_digit = true;
      const int digit = token[i] - '0';
      if (first < 0) {
        first = digit;
      } else if (digit != 0) {
        nonzero_after_first = true;
      }
    }
    if (first > 5 || (first == 5 && nonzero_after_first)) {
      value.fraction = DecimalValue::kAboveHalf;
    } else if (first == 5) {
      value.fraction = DecimalValue::kHalf;
    } else if (first > 0 || nonzero_after_first) {
      value.fraction = DecimalValue::kBelowHalf;
    }
  }
  return any_digit && i == token.size();
}

class BetsTextReader {
 public:
  BetsTextReader(core::BetMatrix& store, core::Tallies& tallies, const BetsReadUi& ui)
      : m_store(store), m_tallies(tallies), m_ui(ui) {}

  int32_t Read(std::string_view text);

 private:
  // False when the line is too short to be a bet (skipped without a message).
  bool IsCandidate(std::string_view line) const;
  // Fills row k from the line; a fault or an OtherFailure ends the import.
  LineFault ReadCompact(std::string_view line, uint8_t* row);
  LineFault ReadSeparated(std::string_view line, uint8_t* row);
  // Why a file gave no bet.
  std::string NothingRead(std::string_view whole) const {
    const core::UiLanguage language = m_ui.language;
    if (whole.find_first_not_of(" \t\r\n") == std::string_view::npos)
      return Tr(language, "el fichero está vacío", "the file is empty");
    if (m_csv) return Tr(language, "ninguna línea tiene una apuesta", "no line holds a ticket");
    return Tr(language, "ninguna línea tiene una apuesta; las de menos de 14 caracteres no se leen",
              "no line holds a ticket; lines shorter than 14 characters are not read");
  }
  void Show(const std::string& text, MessageKind kind) const {
    if (m_ui.show_message) m_ui.show_message(text, kind);
  }

  core::BetMatrix& m_store;
  core::Tallies& m_tallies;
  const BetsReadUi& m_ui;
  bool m_compact = true;
  // The program's own CSV export: a header line, then comma- or semicolon-separated fields.
  bool m_csv = false;
};

bool BetsTextReader::IsCandidate(std::string_view line) const {
  // A spreadsheet may save "1,2,3,4,5,6,7" (shorter than a bet of two-digit fields) or add
  // lines of empty fields; any line with a digit is a bet there.
  if (m_csv) return std::any_of(line.begin(), line.end(), IsDigit);
  if (line.size() < static_cast<std::size_t>(kMinLineLength)) return false;
  if (!m_compact) return true;  // blanks replace separators: the length does not change
  int kept = 0;
  for (char c : line) {
    if (!IsCompactSeparator(c) && ++kept >= kMinLineLength) return true;
  }
  return false;
}

LineFault BetsTextReader::ReadCompact(std::string_view line, uint8_t* row) {
  char fields[kMinLineLength];
  int kept = 0;
  for (std::size_t i = 0; i < line.size() && kept < kMinLineLength; ++i) {
    if (!IsCompactSeparator(line[i])) fields[kept++] = line[i];
  }
  int previous = 0;
  for (int f = 0; f < 7; ++f) {
    const char high = fields[2 * f];
    const char low = fields[2 * f + 1];
    if (!IsDigit(high) || !IsDigit(low))
      throw NotANumber(std::string_view(fields + 2 * f, 2), m_ui.language);
    const int v = (high - '0') * 10 + (low - '0');
    if (f < 5) {
      if (v < 1 || v > core::kMaxNumber) return LineFault::NumberRange;
      if (v <= previous) return LineFault::NumberOrder;
      previous = v;
      row[f] = static_cast<uint8_t>(v);
      m_tallies.Tally(v);
    } else {
      if (v < 1 || v > core::kMaxStar) return LineFault::StarRange;
      row[f] = static_cast<uint8_t>(v);
      m_tallies.TallyStar(v);
    }
  }
  return LineFault::None;
}

LineFault BetsTextReader::ReadSeparated(std::string_view line, uint8_t* row) {
  std::string_view tokens[7];
  int count = 0;
  std::size_t i = 0;
  const auto separator = [this](char c) {
    return IsTokenSeparator(c) || (m_csv && IsCsvSeparator(c));
  };
  while (i < line.size() && count < 7) {
    while (i < line.size() && separator(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !separator(line[i])) ++i;
    if (i > start) tokens[count++] = line.substr(start, i - start);
  }
  if (count < 5) return LineFault::FewerThanFive;
  int64_t previous = 0;
  DecimalValue value;
  for (int f = 0; f < 5; ++f) {
    if (!ParseDecimal(tokens[f], value)) throw NotANumber(tokens[f], m_ui.language);
    if (!value.InRealRange(1, core::kMaxNumber)) return LineFault::NumberRange;
    const int64_t v = value.Rounded();
    if (v <= previous) return LineFault::NumberOrder;
    previous = v;
    row[f] = static_cast<uint8_t>(v);
    m_tallies.Tally(static_cast<int>(v));
  }
  if (count < 7) return LineFault::FewerThanSeven;
  for (int f = 5; f < 7; ++f) {
    if (!ParseDecimal(tokens[f], value)) throw NotANumber(tokens[f], m_ui.language);
    const int64_t v = value.Rounded();
    if (v < 1 || v > core::kMaxStar) return LineFault::StarRange;
    row[f] = static_cast<uint8_t>(v);
    m_tallies.TallyStar(static_cast<int>(v));
  }
  return LineFault::None;
}

int32_t BetsTextReader::Read(std::string_view text) {
  // A byte-order mark from a Windows editor is not part of the first bet.
  text = WithoutByteOrderMark(text);
  const std::string_view whole = text;

  LineCursor first_cursor(text);
  std::string_view line;
  m_compact = first_cursor.Next(line) ? HasNoBlank(line) : true;
  if (IsCsvHeader(line)) {
    m_csv = true;
    m_compact = false;
    text.remove_prefix(std::min(text.size(), line.size()));
  }

  // Room for every line that could hold a bet, so no file overflows the store whatever its line
  // ends, and never more than the limit.
  int64_t candidates = 0;
  LineCursor counter(text);
  while (counter.Next(line) && candidates <= kMaxImportedBets) candidates += IsCandidate(line);
  const auto capacity = static_cast<int32_t>(std::min<int64_t>(candidates, kMaxImportedBets));
  m_store.Allocate(capacity, core::kCellsPerBet);

  const core::UiLanguage language = m_ui.language;
  int32_t k = 1;
  LineCursor cursor(text);
  while (cursor.Next(line)) {
    if (!IsCandidate(line)) continue;
    if (k > kMaxImportedBets) {
      Show(core::Message(core::MessageId::kImportLimitStart, language) +
               std::to_string(kMaxImportedBets) +
               core::Message(core::MessageId::kImportLimitEnd, language),
           MessageKind::Warning);
      break;
    }
    if (k > m_store.RowCount()) {
      throw OtherFailure{Tr(language, "Hay más apuestas que las previstas para el fichero",
                            "More tickets than expected for the file")};
    }
    const LineFault fault =
        m_compact ? ReadCompact(line, m_store.Row(k)) : ReadSeparated(line, m_store.Row(k));
    if (fault != LineFault::None) {
      m_tallies.Clear();
      m_store.Free();
      Show(core::Message(core::MessageId::kImportFailed, language) + " ( " +
               m_ui.NamedReason(LineFaultText(fault, language) + std::to_string(k) + ")") + ")",
           MessageKind::Error);
      return 0;
    }
    if (k % kReadProgressStep == 0) m_ui.progress->SetStep(k, 0);
    ++k;
  }
  if (k == 1) {
    m_store.Free();
    std::string text = core::Message(core::MessageId::kNoBetsImported, language);
    // A file named is named with why it gave nothing.
    if (!m_ui.file.empty()) text += " (" + m_ui.NamedReason(NothingRead(whole)) + ")";
    Show(text, MessageKind::Warning);
    return 0;
  }
  return k - 1;
}

}  // namespace

bool IsCsvHeader(std::string_view line) {
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  if (line.size() != 20) return false;
  const char separator = line[2];
  if (!IsCsvSeparator(separator)) return false;
  static constexpr const char* kNames[] = {"n1", "n2", "n3", "n4", "n5", "s1", "s2"};
  for (int f = 0; f < 7; ++f) {
    const std::string_view field = line.substr(static_cast<std::size_t>(f) * 3, 2);
    if (std::tolower(static_cast<unsigned char>(field[0])) != kNames[f][0] ||
        field[1] != kNames[f][1]) {
      return false;
    }
    if (f < 6 && line[static_cast<std::size_t>(f) * 3 + 2] != separator) return false;
  }
  return true;
}

std::string RemoveSeparators(std::string_view line) {
  std::string prepared;
  prepared.reserve(line.size());
  for (char c : line)
    if (!IsCompactSeparator(c)) prepared += c;
  return prepared;
}

std::string SeparatorsToBlanks(std::string_view line) {
  std::string prepared(line);
  for (char& c : prepared)
    if (c == '*' || c == '+' || c == '-') c = ' ';
  return prepared;
}

bool HasNoBlank(std::string_view line) { return line.find(' ') == std::string_view::npos; }

std::vector<std::string_view> SplitLines(std::string_view text, std::size_t max_lines) {
  std::vector<std::string_view> lines;
  LineCursor cursor(text);
  std::string_view line;
  while (lines.size() < max_lines && cursor.Next(line)) lines.push_back(line);
  return lines;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return text;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  std::error_code error;
  // The path is UTF-8 on every platform.
  const std::filesystem::path file(std::u8string(path.begin(), path.end()));
  if (!std::filesystem::is_regular_file(file, error)) return false;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  bytes.resize(static_cast<std::size_t>(size));
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  if (static_cast<std::uintmax_t>(in.gcount()) != size) return false;
  return true;
}

namespace {

int32_t FailOther(const std::string& description, core::BetMatrix& store, core::Tallies& tallies,
                  const BetsReadUi& ui) {
  tallies.Clear();
  store.Free();
  if (ui.show_message) {
    ui.show_message(core::Message(core::MessageId::kImportFailed, ui.language) + " (" +
                        ui.NamedReason(description) + " )",
                    MessageKind::Error);
  }
  return 0;
}

enum class TextKind { Text, Utf16, NotText };

// What the start of a file is. A byte-order mark of UTF-16, or zero bytes only on one side of
// each byte pair (as UTF-16 puts beside every ASCII character), is UTF-16: saying so beats
// "not a number". Other zero or control bytes (a picture, a program, an archive) are no text at
// all; tabs, line and page ends and the old end-of-file mark are text.
TextKind KindOfText(std::string_view text) {
  if (text.size() >= 2 &&
      ((text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF'))) {
    return TextKind::Utf16;
  }
  const std::string_view start = text.substr(0, 4096);
  std::array<int, 2> zeros{};
  bool control = false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    const auto byte = static_cast<unsigned char>(start[i]);
    if (byte == 0) {
      ++zeros[i % 2];
    } else if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f' &&
               byte != '\v' && byte != 0x1A) {
      control = true;
    }
  }
  if (zeros[0] + zeros[1] == 0) return control ? TextKind::NotText : TextKind::Text;
  const std::size_t pairs = start.size() / 2;
  if (!control && (zeros[0] == 0 || zeros[1] == 0) &&
      static_cast<std::size_t>(zeros[0] + zeros[1]) * 2 >= pairs) {
    return TextKind::Utf16;
  }
  return TextKind::NotText;
}

std::string OutOfMemory(core::UiLanguage language) { return core::OutOfMemoryText(language); }

}  // namespace

int32_t ImportBetsText(std::string_view text, core::BetMatrix& store, core::Tallies& tallies,
                       const BetsReadUi& ui) {
  tallies.Clear();
  switch (KindOfText(text)) {
    case TextKind::Utf16:
      return FailOther(
          Tr(ui.language, "el fichero está en UTF-16; guárdelo como texto UTF-8 o ANSI",
             "the file is in UTF-16; save it as UTF-8 or plain text"),
          store, tallies, ui);
    case TextKind::NotText:
      return FailOther(Tr(ui.language, "no es un fichero de apuestas: no contiene texto",
                          "not a bets file: it holds no text"),
                       store, tallies, ui);
    case TextKind::Text:
      break;
  }
  try {
    BetsTextReader reader(store, tallies, ui);
    return reader.Read(text);
  } catch (const OtherFailure& failure) {
    return FailOther(failure.description, store, tallies, ui);
  } catch (const std::bad_alloc&) {
    return FailOther(OutOfMemory(ui.language), store, tallies, ui);
  }
}

int32_t ImportBetsFile(const std::string& path, core::BetMatrix& store, core::Tallies& tallies,
                       const BetsReadUi& given_ui) {
  BetsReadUi ui = given_ui;
  ui.file = path;
  std::string bytes;
  try {
    if (!ReadWholeFile(path, bytes)) {
      BetsReadUi unnamed = ui;
      unnamed.file.clear();
      return FailOther(
          Tr(ui.language, "No se puede leer el fichero ", "The file cannot be read: ") + path,
          store, tallies, unnamed);
    }
  } catch (const std::bad_alloc&) {
    return FailOther(OutOfMemory(ui.language), store, tallies, ui);
  }
  return ImportBetsText(bytes, store, tallies, ui);
}

}  // namespace kombira::workflow
