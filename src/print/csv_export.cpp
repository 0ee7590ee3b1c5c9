#include "print/csv_export.h"

namespace kombira::print {

namespace {

constexpr std::size_t kPieceBytes = 1 << 20;

void AppendField(std::string& line, uint8_t value) {
  // A star 0 (no star) stays an empty field.
  if (value == 0) return;
  line.push_back(static_cast<char>('0' + value / 10));
  line.push_back(static_cast<char>('0' + value % 10));
}

}  // namespace

char CsvSeparator(const QLocale& locale) {
  return locale.decimalPoint() == QStringLiteral(",") ? ';' : ',';
}

std::string CsvHeader(char separator) {
  std::string header;
  for (const char* name : {"n1", "n2", "n3", "n4", "n5", "s1", "s2"}) {
    if (!header.empty()) header.push_back(separator);
    header += name;
  }
  return header;
}

bool WriteBetsCsvTo(const BetTable& table, char separator, const ByteSink& sink,
                    core::Progress& progress) {
  std::string piece = CsvHeader(separator) + "\r\n";
  piece.reserve(kPieceBytes + 64);
  for (int32_t r = 1; r <= table.count; ++r) {
    const uint8_t* cells = table.bets->Row(r);
    for (int c = 0; c < core::kCellsPerBet; ++c) {
      if (c > 0) piece.push_back(separator);
      AppendField(piece, cells[c]);
    }
    piece += "\r\n";
    if (piece.size() >= kPieceBytes) {
      if (!sink(piece)) return false;
      piece.clear();
      progress.SetStep(r, table.count);
      if (progress.StopRequested()) return false;
    }
  }
  return sink(piece);
}

files::FileResult WriteBetsCsv(const BetTable& table, const std::string& path, char separator,
                               core::UiLanguage language, core::Progress& progress) {
  return WriteFileThrough(path, language, [&](const ByteSink& sink) {
    return WriteBetsCsvTo(table, separator, sink, progress);
  });
}

}  // namespace kombira::print
