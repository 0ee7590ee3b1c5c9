#include "portal/http_sync.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

namespace kombira::portal {

HttpResult SendSync(QNetworkAccessManager& manager, bool post, const QUrl& url,
                    const HttpHeaders& headers, const QByteArray& body,
                    std::chrono::milliseconds timeout, const std::string& timeout_text) {
  QNetworkRequest request(url);
  for (const auto& [name, value] : headers) request.setRawHeader(name, value);
  // HTTP/1.1 keeps the header names and order exactly as set.
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);

  std::unique_ptr<QNetworkReply> reply(post ? manager.post(request, body) : manager.get(request));
  bool timed_out = false;
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QObject::connect(&timer, &QTimer::timeout, &loop, [&]() {
    timed_out = true;
    reply->abort();
    loop.quit();
  });
  if (!reply->isFinished()) {
    timer.start(timeout);
    // The window may repaint, but no click reaches it while the exchange runs.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();
  }

  HttpResult result;
  if (timed_out) {
    result.error_number = static_cast<int>(QNetworkReply::TimeoutError);
    result.error_text = timeout_text;
    return result;
  }
  result.body = reply->readAll();
  if (reply->error() != QNetworkReply::NoError) {
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    result.error_number = status.isValid() && status.toInt() >= 400
                              ? status.toInt()
                              : static_cast<int>(reply->error());
    result.error_text = reply->errorString().toStdString();
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace kombira::portal
