#pragma once

#include <QByteArray>
#include <QXmlStreamReader>
#include <QtGlobal>
#include <string>

#include "core/universe.h"

class QFile;
class QFileDevice;

namespace kombira::platform {

// The system's reason for a failed file operation, in the user's language for the common cases
// (missing file, no permission, full disk, read-only folder, ...), otherwise Qt's own text.
// `saved_errno` is errno taken right after the failing call.
std::string SystemReason(int saved_errno, const QFileDevice& file, core::UiLanguage language);

// The same for a failure outside Qt (standard output, for example): the system's own text when
// the reason is not one of the common cases.
std::string ErrnoReason(int saved_errno, core::UiLanguage language);

// "file: reason", the form every failure description of the io layer takes.
std::string FileReason(const std::string& path, const std::string& reason);

// "reason, line N" (Spanish ", línea N"): where in the file the reader met the problem. Load
// messages end with " (" + FileReason(path, AtLine(reason, line)) + ")".
std::string AtLine(const std::string& reason, qint64 line, core::UiLanguage language);

// Opens `path` for reading only when it names a regular file (links followed) of at most
// `max_bytes`: a folder, a pipe or a device (/dev/zero) is refused before it can block or fill
// the memory. On failure `reason` holds "file: reason".
bool OpenRegularFile(QFile& file, const std::string& path, qint64 max_bytes,
                     core::UiLanguage language, std::string& reason);

// The same, reading the whole file into `bytes`.
bool ReadRegularFile(const std::string& path, qint64 max_bytes, QByteArray& bytes,
                     core::UiLanguage language, std::string& reason);

// What an XML reader accepts before it builds anything from a document. Documents with a DTD are
// refused outright, so no entity can be declared or expanded.
// Attributes are bounded on every element and in the whole document: the stream reader's work on
// one element grows with the square of its attributes, so a single element with tens of
// thousands of them would hold a reader for minutes.
struct XmlLimits {
  qint64 max_bytes = 0;
  int max_depth = 0;
  qint64 max_elements = 0;  // 0: no limit (for readers that keep nothing of what they skip)
  int max_attributes = 64;  // on one element; every element of ours has a handful
  qint64 max_total_attributes = 100000;
};

// A real base is a few kilobytes and seven levels deep; its tree is built in memory, so the
// element count is bounded too.
inline constexpr XmlLimits kBaseXmlLimits{1024 * 1024, 32, 20000, 64, 80000};
// A group file holds at most 12,000 bets, about 700 kB.
inline constexpr XmlLimits kGroupXmlLimits{4 * 1024 * 1024, 32, 12100, 64, 50000};
// Portal answers are read as a stream, keeping only a few attributes.
inline constexpr XmlLimits kPortalXmlLimits{16 * 1024 * 1024, 32, 0, 64, 200000};

// A stream reader that stops with an error as soon as a document breaks its limits.
class GuardedXmlReader {
 public:
  GuardedXmlReader(const QByteArray& document, const XmlLimits& limits);

  // The next token; QXmlStreamReader::Invalid once the document is refused or ends badly.
  QXmlStreamReader::TokenType Next();
  bool AtEnd() const { return m_reader.atEnd(); }
  bool HasError() const { return m_reader.hasError(); }
  // Depth of the current element (1 for the root) after a StartElement.
  int Depth() const { return m_depth; }
  QXmlStreamReader& Reader() { return m_reader; }
  // The reader's error number (a QXmlStreamReader::Error, CustomError for a broken limit).
  int ErrorNumber() const { return static_cast<int>(m_reader.error()); }
  // Why the document was refused, in the user's language, with its line and column.
  std::string Problem(core::UiLanguage language) const;

 private:
  // Counts the attributes of every start tag in the raw bytes, before the stream reader meets
  // them; refuses the document when there are too many.
  void CountAttributes(const QByteArray& document);

  QXmlStreamReader m_reader;
  XmlLimits m_limits;
  // Where a refusal found before reading was met (1-based; 0: none).
  qint64 m_refused_line = 0;
  qint64 m_refused_column = 0;
  int m_depth = 0;
  qint64 m_elements = 0;
  std::string m_spanish;
  std::string m_english;
  void Refuse(const char* spanish, const char* english);
};

// Reads the whole document through the guard: true when it is well-formed and within the limits,
// otherwise false with the description in `problem`.
bool CheckXml(const QByteArray& document, const XmlLimits& limits, core::UiLanguage language,
              std::string& problem);

}  // namespace kombira::platform
