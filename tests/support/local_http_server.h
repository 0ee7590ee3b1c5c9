#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QHostAddress>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kombira::testing {

// Tests that run the exchange need an application object for the event loop.
inline void EnsureCoreApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "tests_portal";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* application = new QCoreApplication(argc, argv);
  (void)application;
}

// A tiny HTTP/1.1 server on 127.0.0.1 in the test's own thread: it answers each path with a
// canned response and records every request exactly as it arrived. The client under test runs
// its own event loop, which is what drives this server.
class LocalHttpServer {
 public:
  struct Request {
    QByteArray method;
    QByteArray path;
    std::vector<std::pair<QByteArray, QByteArray>> headers;  // in arrival order
    QByteArray body;

    // The values of a header (name compared without case), in order.
    std::vector<QByteArray> Values(const QByteArray& name) const {
      std::vector<QByteArray> values;
      for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) values.push_back(value);
      }
      return values;
    }
    // The position of a header in the request, or -1.
    int IndexOf(const QByteArray& name) const {
      for (std::size_t i = 0; i < headers.size(); ++i) {
        if (headers[i].first == name) return static_cast<int>(i);
      }
      return -1;
    }
  };

  struct Response {
    int status = 200;
    QByteArray reason = "OK";
    QByteArray body;
    bool never_answer = false;  // keeps the connection open and silent
    QByteArray location;        // sent as a Location header when not empty
  };

  LocalHttpServer() {
    m_server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&m_server, &QTcpServer::newConnection, [this]() { Accept(); });
  }

  QString BaseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
  }
  std::string Base() const { return BaseUrl().toStdString(); }

  void Serve(const QByteArray& path, Response response) { m_responses[path] = std::move(response); }
  // Answers `path` with `bytes` blanks in 1 MB chunks (Transfer-Encoding: chunked, no length
  // declared), a few chunks at a time so the server itself stays small.
  void ServeChunked(const QByteArray& path, qint64 bytes) { m_chunked[path] = bytes; }

  std::vector<Request> requests;

 private:
  void Accept() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
      auto buffer = std::make_shared<QByteArray>();
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer]() {
        buffer->append(socket->readAll());
        Handle(socket, *buffer);
      });
      QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  }

  void Handle(QTcpSocket* socket, QByteArray& buffer) {
    const qsizetype head_end = buffer.indexOf("\r\n\r\n");
    if (head_end < 0) return;
    Request request;
    const QList<QByteArray> lines = buffer.left(head_end).split('\n');
    const QList<QByteArray> first = lines.front().trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const QByteArray line = lines[i].trimmed();
      const qsizetype colon = line.indexOf(':');
      if (colon < 0) continue;
      request.headers.emplace_back(line.left(colon), line.mid(colon + 1).trimmed());
      if (line.left(colon).compare("content-length", Qt::CaseInsensitive) == 0) {
        length = line.mid(colon + 1).trimmed().toLongLong();
      }
    }
    if (buffer.size() < head_end + 4 + length) return;
    request.body = buffer.mid(head_end + 4, length);
    buffer.clear();
    const auto found = m_responses.find(request.path);
    const auto chunked = m_chunked.find(request.path);
    requests.push_back(std::move(request));
    if (chunked != m_chunked.end()) return SendChunked(socket, chunked->second);

    Response response;
    if (found != m_responses.end()) {
      response = found->second;
    } else {
      response.status = 404;
      response.reason = "Not Found";
    }
    if (response.never_answer) return;
    QByteArray answer =
        "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + response.reason +
        "\r\nContent-Type: text/xml\r\nContent-Length: " +
        QByteArray::number(response.body.size()) + "\r\nConnection: close\r\n" +
        (response.location.isEmpty() ? QByteArray() : "Location: " + response.location + "\r\n") +
        "\r\n" + response.body;
    socket->write(answer);
    socket->disconnectFromHost();
  }

  static constexpr qint64 kChunk = 1024 * 1024;

  void SendChunked(QTcpSocket* socket, qint64 bytes) {
    socket->write(
        "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nTransfer-Encoding: chunked\r\n"
        "Connection: close\r\n\r\n");
    auto left = std::make_shared<qint64>(bytes);
    const auto send_more = [socket, left]() {
      while (*left > 0 && socket->bytesToWrite() < 4 * kChunk) {
        const qint64 size = std::min<qint64>(*left, kChunk);
        socket->write(QByteArray::number(size, 16) + "\r\n" + QByteArray(size, ' ') + "\r\n");
        *left -= size;
        if (*left == 0) {
          socket->write("0\r\n\r\n");
          socket->disconnectFromHost();
        }
      }
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, send_more);
    send_more();
  }

  QTcpServer m_server;
  std::map<QByteArray, Response> m_responses;
  std::map<QByteArray, qint64> m_chunked;
};

}  // namespace kombira::testing
