#pragma once

#include <QByteArray>
#include <QUrl>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

class QNetworkAccessManager;

namespace kombira::portal {

using HttpHeaders = std::vector<std::pair<QByteArray, QByteArray>>;

// The outcome of one exchange, in the form every io result takes: `ok` and, on failure, the
// user-facing text in `message`.
struct HttpResult {
  bool ok = false;
  std::string message;
  // On failure: the HTTP status (404, 500, 302, ...) for an error or redirect answer, otherwise
  // the client's error number (QNetworkReply::NetworkError; TimeoutError when the time-out ran
  // out, UnknownContentError for an answer above the size limit).
  int error_number = 0;
  QByteArray body;
};

// No answer of the portal or its directory comes near this; reading stops here.
inline constexpr qint64 kMaxAnswerBytes = 16 * 1024 * 1024;

// The words of the failures SendSync describes itself, in the user's language.
struct HttpTexts {
  std::string timeout;
  std::string too_large;
  std::string redirected;  // followed by the address the server named
};

// One request run to its end inside a local event loop, so callers see a plain synchronous
// call. Headers are sent in the given order, certificate errors are never ignored, and the
// request is cancelled when `timeout` runs out or the answer grows beyond kMaxAnswerBytes. A GET
// follows redirects only within its scheme, host and port; a POST follows none, so what it sends
// reaches no other server than the one named. Needs a QCoreApplication.
HttpResult SendSync(QNetworkAccessManager& manager, bool post, const QUrl& url,
                    const HttpHeaders& headers, const QByteArray& body,
                    std::chrono::milliseconds timeout, const HttpTexts& texts);

}  // namespace kombira::portal
