#pragma once

#include <QLocale>
#include <optional>
#include <string>

#include "core/universe.h"
#include "files/file_result.h"
#include "print/bets_document.h"

class QPagedPaintDevice;

namespace kombira::print {

enum class Paper { A4, Letter };

// Letter where it is the usual paper (the United States and Canada), A4 elsewhere: the region of
// the first of LC_ALL, LC_PAPER and LANG that names one decides, else the locale's.
Paper DefaultPaper(const QLocale& locale);
// The paper of a locale name's region ("en_US.UTF-8" -> Letter, "es_ES" -> A4); nothing for a
// name without one ("C", "POSIX", "en").
std::optional<Paper> PaperFromLocaleName(const std::string& name);
// "a4" or "letter" in any letter case.
std::optional<Paper> PaperFromName(const std::string& name);

// The pages the document takes on the device's paper (its page layout and resolution as set).
int CountPages(const PrintDocument& document, QPagedPaintDevice& device);

// Paints the whole document on a PDF writer or a printer, as text (selectable, fonts embedded by
// the device). `progress` hears of each page (1-based) before it is painted. False when the
// device could not be painted on or `progress` stopped it.
bool PaintDocument(const PrintDocument& document, QPagedPaintDevice& device,
                   core::Progress& progress = core::NoProgress());

// The pages a PDF of the document takes on the paper, without writing it.
int PdfPageCount(const PrintDocument& document, Paper paper);

// Paints the document as a PDF into `sink` (standard output, for one). False when a piece could
// not be written or `progress` stopped it.
bool WritePdfTo(const PrintDocument& document, Paper paper, const ByteSink& sink,
                core::Progress& progress = core::NoProgress());

// Writes the document as a PDF file, replacing any earlier file only once complete. A stop
// through `progress` writes nothing and says so.
files::FileResult WritePdf(const PrintDocument& document, const std::string& path, Paper paper,
                           core::UiLanguage language,
                           core::Progress& progress = core::NoProgress());

}  // namespace kombira::print
