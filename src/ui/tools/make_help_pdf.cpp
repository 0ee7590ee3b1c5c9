// Writes a help document (a PDF) from its HTML source, the pictures it names and the style sheet
// manual.css beside it, which both manuals share:
//   make_help_pdf SOURCE.html OUTPUT.pdf
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <cstdio>

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_help_pdf SOURCE.html OUTPUT.pdf\n");
    return 2;
  }
  QFile source(QString::fromLocal8Bit(argv[1]));
  if (!source.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  const QString html = QString::fromUtf8(source.readAll());

  // Written through a temporary file so a failed run never leaves half a document behind.
  QSaveFile output(QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath());
  if (!output.open(QIODevice::WriteOnly)) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  {
    QPdfWriter writer(&output);
    writer.setTitle(QStringLiteral("KOMBIRAMAX - Manual"));
    writer.setCreator(QStringLiteral("KOMBIRAMAX"));
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter));
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    // The pictures are named relative to the HTML file; the document loads them from the
    // working folder.
    QDir::setCurrent(QFileInfo(source).absolutePath());
    QFile style(QStringLiteral("manual.css"));
    if (style.open(QIODevice::ReadOnly)) {
      document.setDefaultStyleSheet(QString::fromUtf8(style.readAll()));
    }
    document.setHtml(html);
    document.print(&writer);
  }
  if (!output.commit()) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
