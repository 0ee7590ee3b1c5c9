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

#include "files/file_writer.h"

namespace kombira::print {

namespace {

constexpr double kTextPoints = 8;
constexpr double kHeadingPoints = 9;
constexpr int kPdfResolution = 600;

// Fonts and measures of one device: every line is one height, so pages are counted by
// arithmetic.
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
  PageGrid grid;
};

Layout MeasureLayout(const PrintDocument& document, QPaintDevice& device) {
  Layout layout;
  // A fixed-pitch face keeps the columns of the bets and of the report grids aligned.
  layout.text_font = QFont(QStringLiteral("DejaVu Sans Mono"));
  layout.text_font.setStyleHint(QFont::Monospace);
  layout.text_font.setPointSizeF(kTextPoints);
  layout.heading_font = QFont(QStringLiteral("DejaVu Sans"));
  layout.heading_font.setPointSizeF(kHeadingPoints);
  layout.heading_font.setBold(true);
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
  return layout;
}

void PaintHeaderAndFooter(QPainter& painter, const PrintDocument& document, const Layout& layout,
                          int page, int pages) {
  painter.setFont(layout.heading_font);
  const QRectF header(0, 0, layout.width, layout.line_height);
  painter.drawText(header, Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromStdString(document.title));
  painter.setFont(layout.text_font);
  painter.drawText(header, Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromStdString(document.date));
  const double rule = layout.line_height * 1.2;
  painter.drawLine(QPointF(0, rule), QPointF(layout.width, rule));
  const QRectF footer(0, layout.height - layout.line_height, layout.width, layout.line_height);
  painter.drawText(footer, Qt::AlignHCenter | Qt::AlignVCenter,
                   QString::fromStdString(PageNumberText(page, pages)));
}

void PaintPage(QPainter& painter, const PrintDocument& document,
               const std::vector<DocumentLine>& lines, const Layout& layout,
               const PageContent& content) {
  const auto baseline = [&layout](int line) {
    return layout.header_height + line * layout.line_height + layout.ascent;
  };
  for (int i = 0; i < content.text_lines; ++i) {
    const DocumentLine& line = lines[static_cast<std::size_t>(content.first_text_line + i)];
    if (line.style == LineStyle::Blank) continue;
    const QFont& font = line.style == LineStyle::Heading ? layout.heading_font : layout.text_font;
    painter.setFont(font);
    // A line wider than the page (a long file path) is cut with an ellipsis, not lost off paper.
    const QString text =
        QFontMetricsF(font, painter.device())
            .elidedText(QString::fromStdString(line.text), Qt::ElideRight, layout.width);
    painter.drawText(QPointF(0, baseline(i)), text);
  }
  if (content.bet_count == 0) return;
  painter.setFont(layout.text_font);
  const int width = BetNumberWidth(document.bets);
  for (int32_t i = 0; i < content.bet_count; ++i) {
    const int column = static_cast<int>(i / content.bet_rows);
    const int row = static_cast<int>(i % content.bet_rows);
    const QPointF at(column * (layout.cell_width + layout.column_gap),
                     baseline(content.bet_top_line + row));
    painter.drawText(
        at, QString::fromLatin1(BetCellText(*document.bets.bets, content.first_bet + i, width)));
  }
}

// The PDF writer's output goes through the program's atomic file writer.
class AtomicWriterDevice : public QIODevice {
 public:
  explicit AtomicWriterDevice(files::AtomicFileWriter& file) : m_file(file) {}
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    return m_file.Write(std::string_view(data, static_cast<std::size_t>(size))) ? size : -1;
  }

 private:
  files::AtomicFileWriter& m_file;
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

Paper DefaultPaper(const QLocale& locale) {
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
  const auto lines = TextLines(document);
  return PagePlan(static_cast<int>(lines.size()), document.bets.count, layout.grid).PageCount();
}

bool PaintDocument(const PrintDocument& document, QPagedPaintDevice& device,
                   core::Progress& progress) {
  const Layout layout = MeasureLayout(document, device);
  const std::vector<DocumentLine> lines = TextLines(document);
  const PagePlan plan(static_cast<int>(lines.size()), document.bets.count, layout.grid);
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
    PaintPage(painter, document, lines, layout, plan.Page(page));
  }
  return painter.end();
}

int PdfPageCount(const PrintDocument& document, Paper paper) {
  QBuffer nowhere;
  QPdfWriter writer(&nowhere);
  SetUpPdfWriter(writer, document, paper);
  return CountPages(document, writer);
}

files::FileResult WritePdf(const PrintDocument& document, const std::string& path, Paper paper,
                           core::UiLanguage language, core::Progress& progress) {
  files::AtomicFileWriter file(path, language);
  bool painted = false;
  {
    AtomicWriterDevice device(file);
    device.open(QIODevice::WriteOnly);
    QPdfWriter writer(&device);
    SetUpPdfWriter(writer, document, paper);
    painted = PaintDocument(document, writer, progress);
  }
  // A failed write has the writer's own reason (a full disk ...).
  if (painted || !file.Ok()) return file.Commit();
  return StoppedWrite(path, language);
}

}  // namespace kombira::print
