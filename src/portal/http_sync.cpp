#include "portal/http_sync.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

namespace kombira::portal {

namespace {

// How far the client may read ahead of the loop below.
constexpr qint64 kReadAheadBytes = 1024 * 1024;

}  // namespace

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
  // The client reads no further ahead than this, so a long answer never piles up unread.
  reply->setReadBufferSize(kReadAheadBytes);
  bool timed_out = false;
  bool too_large = false;
  QByteArray answer;
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  // Moves what has arrived into `answer`; false when that would pass the cap.
  const auto take_arrived = [&]() {
    if (answer.size() + reply->bytesAvailable() > kMaxAnswerBytes) return false;
    answer += reply->readAll();
    return true;
  };
  const auto refuse_as_too_large = [&]() {
    too_large = true;
    reply->abort();
    loop.quit();
  };
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QObject::connect(&timer, &QTimer::timeout, &loop, [&]() {
    timed_out = true;
    reply->abort();
    loop.quit();
  });
  // The cap holds as the bytes arrive, whatever the headers say (a chunked answer declares no
  // length at all); a declared length above it ends the exchange before any byte is read.
  QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&]() {
    if (!too_large && !take_arrived()) refuse_as_too_large();
  });
  QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop, [&](qint64, qint64 total) {
    if (total > kMaxAnswerBytes && !too_large) refuse_as_too_large();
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
  if (!too_large && !take_arrived()) too_large = true;
  if (too_large) {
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
  result.body = std::move(answer);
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
