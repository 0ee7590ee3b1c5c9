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
struct XmlLimits {
  qint64 max_bytes = 0;
  int max_depth = 0;
  qint64 max_elements = 0;  // 0: no limit (for readers that keep nothing of what they skip)
};

// A real base is a few kilobytes and seven levels deep; its tree is built in memory, so the
// element count is bounded too.
inline constexpr XmlLimits kBaseXmlLimits{1024 * 1024, 32, 20000};
// A group file holds at most 12,000 bets, about 700 kB.
inline constexpr XmlLimits kGroupXmlLimits{4 * 1024 * 1024, 32, 12100};
// Portal answers are read as a stream, keeping only a few attributes.
inline constexpr XmlLimits kPortalXmlLimits{16 * 1024 * 1024, 32, 0};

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
  QXmlStreamReader m_reader;
  XmlLimits m_limits;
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
