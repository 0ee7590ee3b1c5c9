#pragma once

#include <QLocale>
#include <string>

#include "core/universe.h"
#include "files/file_result.h"
#include "print/bets_document.h"

namespace kombira::print {

// The field separator spreadsheets of the user's region expect: ';' where the decimal point is a
// comma (the comma then belongs to numbers), ',' elsewhere.
char CsvSeparator(const QLocale& locale);

// "n1,n2,n3,n4,n5,s1,s2" with the given separator.
std::string CsvHeader(char separator);

// Streams the bets as CSV into `sink` (the file's bytes, for standard output). False when a
// piece could not be written or `progress` stopped it.
bool WriteBetsCsvTo(const BetTable& table, char separator, const ByteSink& sink,
                    core::Progress& progress = core::NoProgress());

// Writes the bets as CSV: the header, then one bet a line as two-digit fields ("01,02,..."), CR LF
// line ends, UTF-8 (plain ASCII). The text is streamed in pieces, so the largest system is never
// held whole, and the file replaces any earlier one only once complete.
// `progress` hears of the bets written so far after each piece; a stop writes nothing.
files::FileResult WriteBetsCsv(const BetTable& table, const std::string& path, char separator,
                               core::UiLanguage language,
                               core::Progress& progress = core::NoProgress());

}  // namespace kombira::print
