#include "print/pdf_render.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace kombira::print {

namespace {

constexpr double kTextPoints = 8;
constexpr double kHeadingPoints = 9;
constexpr int kPdfResolution = 600;

// A table's column edges (left of each column, then its right end) and the space kept between
// columns.
struct TableColumns {
  std::vector<double> left;
  double right = 0;
  double padding = 0;
};

// Fonts and measures of one device, and the document's lines as they fit across the paper: every
// line is one height, so pages are counted by arithmetic.
struct Layout {
  QFont text_font;
  QFont heading_font;
  double line_height = 1;
  double ascent = 1;
  double header_height = 1;
  double width = 1;
  double height = 1;
  double cell_width = 1;
  double column_gap = 1;
  double bets_left = 0;
  PageGrid grid;
  std::vector<DocumentLine> lines;
  std::map<const DocumentTable*, TableColumns> tables;
};

// Copied text must read as typed: without shaping there are no ligatures ("fi" stays two
// letters in the text layer), so the kerning that would need it is off too.
QFont PrintFont(const char* family, double points, bool bold) {
  QFont font{QString::fromLatin1(family)};
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setKerning(false);
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

// Splits a line wider than `width` at blanks (else after a slash, else anywhere); the lines after
// the first are indented under the text that follows a short label ("Números: ").
std::vector<QString> WrapText(const QString& text, const QFontMetricsF& metrics, double width) {
  if (metrics.horizontalAdvance(text) <= width) return {text};
  const qsizetype label = text.indexOf(QStringLiteral(": "));
  const QString indent = label > 0 && metrics.horizontalAdvance(text.left(label + 2)) <= width / 3
                             ? QString(label + 2, QLatin1Char(' '))
                             : QString();
  std::vector<QString> wrapped;
  QString line = text;
  while (metrics.horizontalAdvance(line) > width) {
    const qsizetype start = wrapped.empty() ? 0 : indent.size();
    // The most characters that fit, found by halving.
    qsizetype low = start + 1;
    qsizetype high = line.size();
    while (low < high) {
      const qsizetype middle = (low + high + 1) / 2;
      if (metrics.horizontalAdvance(line.left(middle)) <= width) {
        low = middle;
      } else {
        high = middle - 1;
      }
    }
    qsizetype cut = low;
    if (cut < line.size() && line[cut - 1].isHighSurrogate()) --cut;
    qsizetype next = cut;
    const qsizetype blank = line.lastIndexOf(QLatin1Char(' '), cut);
    if (blank > start && blank <= cut) {
      cut = blank;
      next = blank + 1;
    } else {
      const qsizetype slash = std::max(line.lastIndexOf(QLatin1Char('/'), cut - 1),
                                       line.lastIndexOf(QLatin1Char('\\'), cut - 1));
      if (slash > start) cut = next = slash + 1;
    }
    cut = std::max(cut, start + 1);
    next = std::max(next, cut);
    wrapped.push_back(line.left(cut));
    line = indent + line.mid(next);
  }
  wrapped.push_back(line);
  return wrapped;
}

TableColumns MeasureTable(const DocumentTable& table, const QFontMetricsF& text,
                          const QFontMetricsF& heading) {
  TableColumns columns;
  columns.padding = text.horizontalAdvance(QStringLiteral("   "));
  double x = 0;
  for (std::size_t c = 0; c < table.columns.size(); ++c) {
    double widest = heading.horizontalAdvance(QString::fromStdString(table.columns[c]));
    for (const auto& row : table.rows) {
      if (c < row.size())
        widest = std::max(widest, text.horizontalAdvance(QString::fromStdString(row[c])));
    }
    columns.left.push_back(x);
    x += widest + columns.padding;
  }
  columns.right = x - columns.padding;
  return columns;
}

Layout MeasureLayout(const PrintDocument& document, QPaintDevice& device) {
  Layout layout;
  // A fixed-pitch face keeps the columns of the bets and of the report grids aligned.
  layout.text_font = PrintFont("DejaVu Sans Mono", kTextPoints, false);
  layout.text_font.setStyleHint(QFont::Monospace);
  layout.heading_font = PrintFont("DejaVu Sans", kHeadingPoints, true);
  const QFontMetricsF text(layout.text_font, &device);
  const QFontMetricsF heading(layout.heading_font, &device);
  layout.line_height = std::max(text.lineSpacing(), heading.lineSpacing());
  layout.ascent = std::max(text.ascent(), heading.ascent());
  layout.header_height = layout.line_height * 1.6;
  layout.width = device.width();
  layout.height = device.height();
  // The widest bet: every digit of the largest bet number and both stars.
  const std::string widest =
      std::string(static_cast<std::size_t>(BetNumberWidth(document.bets)), '8') +
      ". 88 88 88 88 88 + 88 88";
  layout.cell_width = text.horizontalAdvance(QString::fromStdString(widest));
  layout.column_gap = text.horizontalAdvance(QStringLiteral("   "));
  const double body = layout.height - 2 * layout.header_height;
  layout.grid.lines_per_page = std::max(1, static_cast<int>(std::floor(body / layout.line_height)));
  layout.grid.bet_columns =
      std::max(1, static_cast<int>(std::floor((layout.width + layout.column_gap) /
                                              (layout.cell_width + layout.column_gap))));
  // The columns of bets stand in the middle of the paper.
  const int columns = layout.grid.bet_columns;
  const double block = columns * layout.cell_width + (columns - 1) * layout.column_gap;
  layout.bets_left = std::max(0.0, (layout.width - block) / 2);
  // A line wider than the paper (the fifty numbers of a combination, a long path) goes on over
  // the next lines instead of being cut.
  for (DocumentLine& line : TextLines(document)) {
    if (line.table != nullptr) {
      if (!layout.tables.count(line.table))
        layout.tables[line.table] = MeasureTable(*line.table, text, heading);
      layout.lines.push_back(std::move(line));
      continue;
    }
    const QFontMetricsF& metrics = line.style == LineStyle::Heading ? heading : text;
    for (const QString& part : WrapText(QString::fromStdString(line.text), metrics, layout.width))
      layout.lines.push_back({part.toStdString(), line.style});
  }
  return layout;
}

void PaintHeaderAndFooter(QPainter& painter, const PrintDocument& document, const Layout& layout,
                          int page, int pages) {
  const QRectF header(0, 0, layout.width, layout.line_height);
  painter.setFont(layout.text_font);
  const QString date = QString::fromStdString(document.date);
  painter.drawText(header, Qt::AlignRight | Qt::AlignVCenter, date);
  // A long title gives way to the date, shortened in its middle so the file's end still shows.
  const double gap = layout.column_gap;
  const double room =
      layout.width - (date.isEmpty() ? 0 : painter.fontMetrics().horizontalAdvance(date) + gap);
  painter.setFont(layout.heading_font);
  const QString title =
      QFontMetricsF(layout.heading_font, painter.device())
          .elidedText(QString::fromStdString(document.title), Qt::ElideMiddle, room);
  painter.drawText(QRectF(0, 0, room, layout.line_height), Qt::AlignLeft | Qt::AlignVCenter, title);
  painter.setFont(layout.text_font);
  const double rule = layout.line_height * 1.2;
  painter.drawLine(QPointF(0, rule), QPointF(layout.width, rule));
  const QRectF footer(0, layout.height - layout.line_height, layout.width, layout.line_height);
  painter.drawText(footer, Qt::AlignHCenter | Qt::AlignVCenter,
                   QString::fromStdString(PageNumberText(page, pages)));
}

// One line of a table: the column names in the heading face with a rule below, or a row.
void PaintTableLine(QPainter& painter, const Layout& layout, const DocumentLine& line, double top) {
  const DocumentTable& table = *line.table;
  const TableColumns& columns = layout.tables.at(line.table);
  const bool names = line.row < 0;
  painter.setFont(names ? layout.heading_font : layout.text_font);
  const std::vector<std::string>& cells =
      names ? table.columns : table.rows[static_cast<std::size_t>(line.row)];
  for (std::size_t c = 0; c < cells.size() && c < columns.left.size(); ++c) {
    const double left = columns.left[c];
    const double right =
        c + 1 < columns.left.size() ? columns.left[c + 1] - columns.padding : columns.right;
    const bool numeric = c < table.numeric.size() && table.numeric[c];
    painter.drawText(QRectF(left, top, right - left, layout.line_height),
                     (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                     QString::fromStdString(cells[c]));
  }
  if (names || line.row == table.rule_after) {
    const double y = top + layout.line_height;
    painter.drawLine(QPointF(0, y), QPointF(columns.right, y));
  }
}

void PaintPage(QPainter& painter, const PrintDocument& document, const Layout& layout,
               const PageContent& content) {
  const auto baseline = [&layout](int line) {
    return layout.header_height + line * layout.line_height + layout.ascent;
  };
  for (int i = 0; i < content.text_lines; ++i) {
    const DocumentLine& line = layout.lines[static_cast<std::size_t>(content.first_text_line + i)];
    if (line.style == LineStyle::Blank) continue;
    if (line.table != nullptr) {
      PaintTableLine(painter, layout, line, layout.header_height + i * layout.line_height);
      continue;
    }
    painter.setFont(line.style == LineStyle::Heading ? layout.heading_font : layout.text_font);
    painter.drawText(QPointF(0, baseline(i)), QString::fromStdString(line.text));
  }
  if (content.bet_count == 0) return;
  painter.setFont(layout.text_font);
  const int width = BetNumberWidth(document.bets);
  for (int32_t i = 0; i < content.bet_count; ++i) {
    const int column = static_cast<int>(i / content.bet_rows);
    const int row = static_cast<int>(i % content.bet_rows);
    const QPointF at(layout.bets_left + column * (layout.cell_width + layout.column_gap),
                     baseline(content.bet_top_line + row));
    painter.drawText(
        at, QString::fromLatin1(BetCellText(*document.bets.bets, content.first_bet + i, width)));
  }
}

// The PDF writer's output goes to a sink: a file through the program's atomic writer, or
// standard output.
class SinkDevice : public QIODevice {
 public:
  explicit SinkDevice(const ByteSink& sink) : m_sink(sink) {}
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    return m_sink(std::string_view(data, static_cast<std::size_t>(size))) ? size : -1;
  }

 private:
  const ByteSink& m_sink;
};

void SetUpPdfWriter(QPdfWriter& writer, const PrintDocument& document, Paper paper) {
  writer.setTitle(QString::fromStdString(document.title));
  writer.setCreator(QStringLiteral("KOMBIRAMAX"));
  writer.setResolution(kPdfResolution);
  const QPageSize size(paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4);
  writer.setPageLayout(
      QPageLayout(size, QPageLayout::Portrait, QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
}

}  // namespace

std::optional<Paper> PaperFromLocaleName(const std::string& name) {
  // language_TERRITORY[.codeset][@modifier]
  const std::size_t underscore = name.find('_');
  if (underscore == std::string::npos) return std::nullopt;
  const std::size_t start = underscore + 1;
  const std::size_t end = std::min(name.find_first_of(".@", start), name.size());
  const std::string territory = name.substr(start, end - start);
  if (territory.size() != 2) return std::nullopt;
  return territory == "US" || territory == "CA" ? Paper::Letter : Paper::A4;
}

Paper DefaultPaper(const QLocale& locale) {
  // The paper settings of the session, when one of them names a region; "C" names none.
  for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
    const auto paper = PaperFromLocaleName(qEnvironmentVariable(variable).toStdString());
    if (paper) return *paper;
  }
  const QLocale::Territory territory = locale.territory();
  return territory == QLocale::UnitedStates || territory == QLocale::Canada ? Paper::Letter
                                                                            : Paper::A4;
}

std::optional<Paper> PaperFromName(const std::string& name) {
  const QString lower = QString::fromStdString(name).toLower();
  if (lower == QStringLiteral("a4")) return Paper::A4;
  if (lower == QStringLiteral("letter")) return Paper::Letter;
  return std::nullopt;
}

int CountPages(const PrintDocument& document, QPagedPaintDevice& device) {
  const Layout layout = MeasureLayout(document, device);
  return PagePlan(static_cast<int>(layout.lines.size()), document.bets.count, layout.grid)
      .PageCount();
}

bool PaintDocument(const PrintDocument& document, QPagedPaintDevice& device,
                   core::Progress& progress) {
  const Layout layout = MeasureLayout(document, device);
  const PagePlan plan(static_cast<int>(layout.lines.size()), document.bets.count, layout.grid);
  const int pages = plan.PageCount();
  QPainter painter;
  if (!painter.begin(&device)) return false;
  for (int page = 0; page < pages; ++page) {
    progress.SetStep(page + 1, pages);
    if (progress.StopRequested()) {
      painter.end();
      return false;
    }
    if (page > 0 && !device.newPage()) {
      painter.end();
      return false;
    }
    PaintHeaderAndFooter(painter, document, layout, page + 1, pages);
    PaintPage(painter, document, layout, plan.Page(page));
  }
  return painter.end();
}

int PdfPageCount(const PrintDocument& document, Paper paper) {
  QBuffer nowhere;
  QPdfWriter writer(&nowhere);
  SetUpPdfWriter(writer, document, paper);
  return CountPages(document, writer);
}

bool WritePdfTo(const PrintDocument& document, Paper paper, const ByteSink& sink,
                core::Progress& progress) {
  SinkDevice device(sink);
  device.open(QIODevice::WriteOnly);
  QPdfWriter writer(&device);
  SetUpPdfWriter(writer, document, paper);
  return PaintDocument(document, writer, progress);
}

files::FileResult WritePdf(const PrintDocument& document, const std::string& path, Paper paper,
                           core::UiLanguage language, core::Progress& progress) {
  return WriteFileThrough(path, language, [&](const ByteSink& sink) {
    return WritePdfTo(document, paper, sink, progress);
  });
}

}  // namespace kombira::print
