#include "portal/portal_documents.h"

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QXmlStreamReader>
#include <functional>

#include "portal/portal_encoding.h"

namespace kombira::portal {

namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }

// Parses `document`; on failure returns the reader's error number.
std::optional<QDomDocument> Parse(std::string_view document, int* error) {
  QXmlStreamReader reader(
      QByteArray::fromRawData(document.data(), static_cast<qsizetype>(document.size())));
  QDomDocument dom;
  if (!dom.setContent(&reader, false)) {
    *error = static_cast<int>(reader.error());
    // The DOM builder can refuse a document the reader itself accepted.
    if (*error == 0) *error = static_cast<int>(QXmlStreamReader::CustomError);
    return std::nullopt;
  }
  return dom;
}

// Calls `visit` for every grandchild element of every top-level element, in document order.
void ForEachGrandchild(const QDomDocument& dom,
                       const std::function<bool(const QDomElement&)>& visit) {
  for (QDomElement top = dom.firstChildElement(); !top.isNull(); top = top.nextSiblingElement()) {
    for (QDomElement child = top.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
      for (QDomElement grandchild = child.firstChildElement(); !grandchild.isNull();
           grandchild = grandchild.nextSiblingElement()) {
        if (!visit(grandchild)) return;
      }
    }
  }
}

}  // namespace

DirectoryLookup FindReceptor(std::string_view document, std::string_view receptor_code) {
  DirectoryLookup lookup;
  int error = 0;
  const std::optional<QDomDocument> dom = Parse(document, &error);
  if (!dom) return lookup;
  lookup.parsed = true;
  if (!IsValidReceptorCode(receptor_code)) return lookup;
  const QString code = FromUtf8(receptor_code);
  ForEachGrandchild(*dom, [&](const QDomElement& element) {
    if (element.tagName().toUpper() != QLatin1String("RECEPTOR")) return true;
    if (element.attribute(QStringLiteral("numero")) != code) return true;
    lookup.entry = ReceptorEntry{ToUtf8(element.attribute(QStringLiteral("url"))),
                                 ToUtf8(element.attribute(QStringLiteral("juegosactivados")))};
    return false;
  });
  return lookup;
}

bool GameEnabled(std::string_view enabled_games, std::string_view game_id) {
  const QString wanted = FromUtf8(game_id).toUpper();
  const QStringList items = FromUtf8(enabled_games).split(QLatin1Char(','));
  for (const QString& item : items) {
    if (item.toUpper() == wanted) return true;
  }
  return false;
}

PostAnswer ReadPostAnswer(std::string_view document) {
  PostAnswer answer;
  const std::optional<QDomDocument> dom = Parse(document, &answer.parse_error);
  if (!dom) return answer;
  answer.parsed = true;
  bool state_seen = false;
  bool file_seen = false;
  ForEachGrandchild(*dom, [&](const QDomElement& element) {
    const QString name = element.tagName().toUpper();
    if (name == QLatin1String("ESTADO") && !state_seen) {
      state_seen = true;
      answer.code = ToUtf8(element.attribute(QStringLiteral("codigo")));
      answer.description = ToUtf8(element.attribute(QStringLiteral("descripcion")));
    } else if (name == QLatin1String("FICHERO") && !file_seen) {
      file_seen = true;
      answer.file_name = ToUtf8(element.attribute(QStringLiteral("nombre")));
    }
    return !(state_seen && file_seen);
  });
  return answer;
}

bool IsValidReceptorCode(std::string_view code) {
  if (code.empty() || code.size() > 6 || code.front() == '0') return false;
  for (char c : code) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool IsAcceptablePortalUrl(std::string_view url) {
  for (char c : url) {
    // Blanks and control characters would be silently dropped or re-read by the URL parser.
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
  }
  const QString text = FromUtf8(url);
  const QUrl parsed(text, QUrl::StrictMode);
  if (!parsed.isValid() || parsed.isRelative()) return false;
  const QString scheme = parsed.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return false;
  if (parsed.host().isEmpty() || !parsed.userInfo().isEmpty()) return false;
  return !text.contains(QLatin1Char('?')) && !text.contains(QLatin1Char('#'));
}

std::string DirectoryUrl(std::string_view server_address) {
  std::string url(server_address);
  while (!url.empty() && url.back() == '/') url.pop_back();
  url += kPortalDirectoryPath;
  return url;
}

std::string PortalPageAddress(std::string_view portal_url, std::string_view game_id,
                              std::string_view file_name) {
  std::string address(portal_url);
  address += "?juego=";
  address += game_id;
  address += "&origen=";
  address += kPortalOrigin;
  address += "&nombre=";
  address += QUrl::toPercentEncoding(FromUtf8(file_name)).toStdString();
  return address;
}

}  // namespace kombira::portal
