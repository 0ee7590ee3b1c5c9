#include "platform/input_guard.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "core/message_catalog.h"

namespace kombira::platform {

using core::Tr;

namespace {

// The reasons a user can act on, in their language; empty for the others.
std::string KnownReason(int saved_errno, core::UiLanguage language) {
  switch (saved_errno) {
    case ENOENT:
      return Tr(language, "no existe", "no such file or folder");
    case EACCES:
    case EPERM:
      return Tr(language, "permiso denegado", "permission denied");
    case ENOSPC:
    case EDQUOT:
      return Tr(language, "no queda espacio en el disco", "no space left on the disk");
    case EROFS:
      return Tr(language, "el disco es de solo lectura", "the disk is read-only");
    case EISDIR:
      return Tr(language, "es una carpeta", "it is a folder");
    case ENOTDIR:
      return Tr(language, "la carpeta no existe", "the folder does not exist");
    case EFBIG:
      return Tr(language, "el fichero supera el tamaño máximo permitido",
                "the file is larger than the system allows");
    case ELOOP:
      return Tr(language, "los enlaces simbólicos forman un bucle",
                "the symbolic links form a loop");
    case ENOMEM:
      return core::OutOfMemoryText(language);
    default:
      return {};
  }
}

}  // namespace

std::string ErrnoReason(int saved_errno, core::UiLanguage language) {
  const std::string known = KnownReason(saved_errno, language);
  if (!known.empty()) return known;
  return saved_errno != 0 ? std::strerror(saved_errno)
                          : Tr(language, "error del sistema", "system error");
}

std::string SystemReason(int saved_errno, const QFileDevice& file, core::UiLanguage language) {
  const std::string known = KnownReason(saved_errno, language);
  if (!known.empty()) return known;
  const QString text = file.errorString();
  // Qt's fallback says nothing a user can act on.
  if (text.isEmpty() || text == QLatin1String("Unknown error"))
    return Tr(language, "error de escritura o lectura del sistema", "system read or write error");
  return text.toStdString();
}

std::string FileReason(const std::string& path, const std::string& reason) {
  return path + ": " + reason;
}

std::string AtLine(const std::string& reason, qint64 line, core::UiLanguage language) {
  return reason + Tr(language, ", línea ", ", line ") + std::to_string(line);
}

bool OpenRegularFile(QFile& file, const std::string& path, qint64 max_bytes,
                     core::UiLanguage language, std::string& reason) {
  const QString name = QString::fromStdString(path);
  const QFileInfo info(name);
  if (!info.exists()) {
    // The system tells a missing file from a loop of links or a folder that cannot be entered.
    struct stat entry {};
    const int saved_errno = ::stat(path.c_str(), &entry) != 0 ? errno : ENOENT;
    reason = FileReason(path, ErrnoReason(saved_errno, language));
    return false;
  }
  if (info.isDir()) {
    reason = FileReason(path, Tr(language, "es una carpeta", "it is a folder"));
    return false;
  }
  // Pipes and devices could block the reader forever or feed it without end.
  if (!info.isFile()) {
    reason = FileReason(path, Tr(language, "no es un fichero normal", "not a regular file"));
    return false;
  }
  if (info.size() > max_bytes) {
    reason = FileReason(path, Tr(language, "el fichero es demasiado grande (más de ",
                                 "the file is too large (more than ") +
                                  std::to_string(max_bytes) + " bytes)");
    return false;
  }
  file.setFileName(name);
  errno = 0;
  if (!file.open(QIODevice::ReadOnly)) {
    reason = FileReason(path, SystemReason(errno, file, language));
    return false;
  }
  return true;
}

bool ReadRegularFile(const std::string& path, qint64 max_bytes, QByteArray& bytes,
                     core::UiLanguage language, std::string& reason) {
  QFile file;
  if (!OpenRegularFile(file, path, max_bytes, language, reason)) return false;
  errno = 0;
  // One byte more than allowed tells a file that grew after the check.
  bytes = file.read(max_bytes + 1);
  if (file.error() != QFileDevice::NoError) {
    reason = FileReason(path, SystemReason(errno, file, language));
    return false;
  }
  if (bytes.size() > max_bytes) {
    bytes.clear();
    reason = FileReason(path, Tr(language, "el fichero es demasiado grande (más de ",
                                 "the file is too large (more than ") +
                                  std::to_string(max_bytes) + " bytes)");
    return false;
  }
  return true;
}

GuardedXmlReader::GuardedXmlReader(const QByteArray& document, const XmlLimits& limits)
    : m_reader(document), m_limits(limits) {
  // Names are taken as written, prefixes included, as the tree builders take them.
  m_reader.setNamespaceProcessing(false);
  m_reader.setEntityExpansionLimit(0);
  if (document.size() > limits.max_bytes)
    Refuse("el documento es demasiado grande", "the document is too large");
  else
    CountAttributes(document);
}

void GuardedXmlReader::CountAttributes(const QByteArray& document) {
  // A light pass over the bytes: comments, CDATA sections, processing instructions,
  // declarations and end tags are skipped; in a start tag every '=' outside a quoted value is
  // one attribute. A document this pass misreads is not well-formed, and the reader refuses it.
  const char* const begin = document.constData();
  const char* const end = begin + document.size();
  const auto skip_past = [end](const char* from, std::string_view closing) {
    const std::string_view rest(from, static_cast<std::size_t>(end - from));
    const std::size_t at = rest.find(closing);
    return at == std::string_view::npos ? end : from + at + closing.size();
  };
  qint64 total = 0;
  const char* at = begin;
  while (at < end) {
    at = static_cast<const char*>(std::memchr(at, '<', static_cast<std::size_t>(end - at)));
    if (at == nullptr) break;
    const char* const tag = at++;
    const std::string_view rest(at, static_cast<std::size_t>(end - at));
    if (rest.substr(0, 3) == "!--") {
      at = skip_past(at, "-->");
    } else if (rest.substr(0, 8) == "![CDATA[") {
      at = skip_past(at, "]]>");
    } else if (rest.substr(0, 1) == "?") {
      at = skip_past(at, "?>");
    } else if (rest.substr(0, 1) == "!" || rest.substr(0, 1) == "/") {
      at = skip_past(at, ">");
    } else {
      int attributes = 0;
      char quote = 0;
      for (; at < end; ++at) {
        const char c = *at;
        if (quote != 0) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '=') {
          ++attributes;
        } else if (c == '>') {
          break;
        }
      }
      total += attributes;
      if (attributes > m_limits.max_attributes || total > m_limits.max_total_attributes) {
        // Where the tag starts, as the reader would say it.
        const std::string_view before(begin, static_cast<std::size_t>(tag - begin));
        const std::size_t line_start = before.rfind('\n');
        m_refused_line = 1 + std::count(before.begin(), before.end(), '\n');
        m_refused_column = static_cast<qint64>(
            line_start == std::string_view::npos ? before.size() + 1 : before.size() - line_start);
        Refuse("el documento tiene demasiados atributos", "the document has too many attributes");
        return;
      }
    }
  }
}

void GuardedXmlReader::Refuse(const char* spanish, const char* english) {
  if (m_spanish.empty()) {
    m_spanish = spanish;
    m_english = english;
  }
  m_reader.raiseError(QString::fromLatin1(english));
}

QXmlStreamReader::TokenType GuardedXmlReader::Next() {
  if (m_reader.hasError()) return QXmlStreamReader::Invalid;
  const QXmlStreamReader::TokenType token = m_reader.readNext();
  switch (token) {
    case QXmlStreamReader::StartElement:
      if (++m_depth > m_limits.max_depth) {
        Refuse("el documento tiene demasiados niveles", "the document is nested too deeply");
      } else if (m_limits.max_elements > 0 && ++m_elements > m_limits.max_elements) {
        Refuse("el documento tiene demasiados elementos", "the document has too many elements");
      }
      break;
    case QXmlStreamReader::EndElement:
      --m_depth;
      break;
    case QXmlStreamReader::DTD:
    case QXmlStreamReader::EntityReference:
      Refuse("el documento declara entidades", "the document declares entities");
      break;
    default:
      break;
  }
  return m_reader.hasError() ? QXmlStreamReader::Invalid : token;
}

std::string GuardedXmlReader::Problem(core::UiLanguage language) const {
  if (!m_reader.hasError()) return {};
  // The stream reader's own words are English only; where it stopped says enough.
  std::string text = m_spanish.empty() ? Tr(language, "el documento no es XML válido",
                                            "the document is not valid XML")
                                       : Tr(language, m_spanish.c_str(), m_english.c_str());
  if (m_refused_line > 0) {
    text = AtLine(text, m_refused_line, language) + Tr(language, ", columna ", ", column ") +
           std::to_string(m_refused_column);
  } else if (m_reader.characterOffset() > 0) {
    text = AtLine(text, m_reader.lineNumber(), language) + Tr(language, ", columna ", ", column ") +
           std::to_string(m_reader.columnNumber());
  }
  return text;
}

bool CheckXml(const QByteArray& document, const XmlLimits& limits, core::UiLanguage language,
              std::string& problem) {
  GuardedXmlReader reader(document, limits);
  while (!reader.AtEnd() && reader.Next() != QXmlStreamReader::Invalid) {
  }
  problem = reader.Problem(language);
  return !reader.HasError();
}

}  // namespace kombira::platform
