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

struct HttpResult {
  bool ok = false;
  // On failure: the HTTP status (404, 500, ...) for an error answer, otherwise the client's
  // error number (QNetworkReply::NetworkError; TimeoutError when the time-out ran out).
  int error_number = 0;
  std::string error_text;
  QByteArray body;
};

// One request run to its end inside a local event loop, so callers see a plain synchronous
// call. Headers are sent in the given order, certificate errors are never ignored, and the
// request is cancelled when `timeout` runs out. Needs a QCoreApplication.
HttpResult SendSync(QNetworkAccessManager& manager, bool post, const QUrl& url,
                    const HttpHeaders& headers, const QByteArray& body,
                    std::chrono::milliseconds timeout, const std::string& timeout_text);

}  // namespace kombira::portal
