#include "portal/portal_documents.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QXmlStreamReader>
#include <functional>

#include "platform/input_guard.h"
#include "portal/portal_encoding.h"

namespace kombira::portal {

namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }

// Reads `document` as a stream through the shared guard and calls `visit` with the name and
// attributes of every grandchild of every top-level element, in document order, until it returns
// false. The rest is still read, so a document that breaks off later is refused as a whole.
// Returns 0, or the reader's error number when the document is refused.
int ForEachGrandchild(
    std::string_view document,
    const std::function<bool(const QString& name, const QXmlStreamAttributes&)>& visit) {
  platform::GuardedXmlReader reader(
      QByteArray::fromRawData(document.data(), static_cast<qsizetype>(document.size())),
      platform::kPortalXmlLimits);
  bool visiting = true;
  while (!reader.AtEnd()) {
    const QXmlStreamReader::TokenType token = reader.Next();
    if (token == QXmlStreamReader::Invalid) break;
    if (visiting && token == QXmlStreamReader::StartElement && reader.Depth() == 3) {
      visiting = visit(reader.Reader().qualifiedName().toString(), reader.Reader().attributes());
    }
  }
  return reader.HasError() ? reader.ErrorNumber() : 0;
}

}  // namespace

DirectoryLookup FindReceptor(std::string_view document, std::string_view receptor_code) {
  DirectoryLookup lookup;
  const bool valid_code = IsValidReceptorCode(receptor_code);
  const QString code = FromUtf8(receptor_code);
  std::optional<ReceptorEntry> entry;
  const int error =
      ForEachGrandchild(document, [&](const QString& name, const QXmlStreamAttributes& attributes) {
        if (!valid_code) return false;
        if (name.toUpper() != QLatin1String("RECEPTOR")) return true;
        if (!attributes.hasAttribute(QStringLiteral("numero")) ||
            attributes.value(QStringLiteral("numero")) != code)
          return true;
        entry =
            ReceptorEntry{ToUtf8(attributes.value(QStringLiteral("url")).toString()),
                          ToUtf8(attributes.value(QStringLiteral("juegosactivados")).toString())};
        return false;
      });
  if (error != 0) return lookup;
  lookup.parsed = true;
  lookup.entry = std::move(entry);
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
  PostAnswer read;
  bool state_seen = false;
  bool file_seen = false;
  const int error =
      ForEachGrandchild(document, [&](const QString& tag, const QXmlStreamAttributes& attributes) {
        const QString name = tag.toUpper();
        if (name == QLatin1String("ESTADO") && !state_seen) {
          state_seen = true;
          read.code = ToUtf8(attributes.value(QStringLiteral("codigo")).toString());
          read.description = ToUtf8(attributes.value(QStringLiteral("descripcion")).toString());
        } else if (name == QLatin1String("FICHERO") && !file_seen) {
          file_seen = true;
          read.file_name = ToUtf8(attributes.value(QStringLiteral("nombre")).toString());
        }
        return !(state_seen && file_seen);
      });
  if (error != 0) {
    PostAnswer refused;
    refused.parse_error = error;
    return refused;
  }
  read.parsed = true;
  return read;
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
