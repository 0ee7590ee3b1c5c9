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
                    std::chrono::milliseconds timeout, const HttpTexts& texts) {
  QNetworkRequest request(url);
  for (const auto& [name, value] : headers) request.setRawHeader(name, value);
  // HTTP/1.1 keeps the header names and order exactly as set.
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  request.setAttribute(
      QNetworkRequest::RedirectPolicyAttribute,
      post ? QNetworkRequest::ManualRedirectPolicy : QNetworkRequest::SameOriginRedirectPolicy);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);

  std::unique_ptr<QNetworkReply> reply(post ? manager.post(request, body) : manager.get(request));
  bool timed_out = false;
  bool too_large = false;
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QObject::connect(&timer, &QTimer::timeout, &loop, [&]() {
    timed_out = true;
    reply->abort();
    loop.quit();
  });
  // The answer is held in the reply's buffer until the end: stop it before it outgrows the cap.
  QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop,
                   [&](qint64 received, qint64 total) {
                     if (received > kMaxAnswerBytes || total > kMaxAnswerBytes) {
                       too_large = true;
                       reply->abort();
                       loop.quit();
                     }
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
    result.message = texts.timeout;
    return result;
  }
  if (too_large || reply->bytesAvailable() > kMaxAnswerBytes) {
    result.error_number = static_cast<int>(QNetworkReply::UnknownContentError);
    result.message = texts.too_large;
    return result;
  }
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
  if (reply->error() == QNetworkReply::NoError && target.isValid()) {
    result.error_number = status.isValid() ? status.toInt() : 0;
    result.message = texts.redirected + " " + url.resolved(target.toUrl()).toString().toStdString();
    return result;
  }
  result.body = reply->readAll();
  if (reply->error() != QNetworkReply::NoError) {
    result.error_number = status.isValid() && status.toInt() >= 400
                              ? status.toInt()
                              : static_cast<int>(reply->error());
    result.message = reply->errorString().toStdString();
    if (reply->error() == QNetworkReply::InsecureRedirectError) result.message = texts.redirected;
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace kombira::portal
