// Answers sent in chunks, with no length declared: the size cap holds as the bytes arrive.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "portal/http_sync.h"
#include "support/local_http_server.h"

namespace kombira::portal {
namespace {

using kombira::testing::LocalHttpServer;

constexpr char kPath[] = "/xml/registrosportal.xml";

TEST(ChunkedAnswer, IsReadWholeUpToTheCapAndRefusedPastIt) {
  kombira::testing::EnsureCoreApplication();
  struct Case {
    const char* what;
    qint64 bytes;
    bool ok;
  };
  const Case cases[] = {
      {"a few chunks", 3 * 1024 * 1024 + 17, true},
      {"exactly the cap", kMaxAnswerBytes, true},
      {"one byte past the cap", kMaxAnswerBytes + 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LocalHttpServer server;
    server.ServeChunked(kPath, c.bytes);
    QNetworkAccessManager manager;
    const HttpResult result =
        SendSync(manager, false, QUrl(server.BaseUrl() + kPath), {}, {},
                 std::chrono::milliseconds(20000), {"timeout", "too large", "redirected"});
    EXPECT_EQ(result.ok, c.ok) << result.message;
    if (c.ok) {
      EXPECT_EQ(result.body.size(), c.bytes);
    } else {
      EXPECT_EQ(result.message, "too large");
      EXPECT_EQ(result.error_number, static_cast<int>(QNetworkReply::UnknownContentError));
      EXPECT_TRUE(result.body.isEmpty());
    }
  }
}

// The tool, sending to a directory server whose answer runs to 200 MB in 1 MB chunks, stops at
// the cap: its memory stays far below the answer.
TEST(ChunkedAnswer, TheToolRefusesAHugeAnswerWithoutHoldingIt) {
  kombira::testing::EnsureCoreApplication();
  constexpr qint64 kAnswerBytes = 200 * 1024 * 1024;
  constexpr long kMaxChildKilobytes = 100 * 1024;
  LocalHttpServer server;
  server.ServeChunked(kPath, kAnswerBytes);
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  QFile settings(home.filePath(QStringLiteral("KOMBIRA_CONFIG.txt")));
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
  settings.write("PRECIOAPUESTA=2,5\r\nIDIOMA=2\r\nRECEPTOR=123\r\nSERVIDORPORTAL=" +
                 server.BaseUrl().toUtf8() + "\r\n");
  settings.close();

  QProcess tool;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("KOMBIRA_HOME"), home.path());
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
  // Under AddressSanitizer freed blocks are held back for a while (its quarantine) and would count
  // as memory the tool keeps; without it the peak measures what the tool itself holds.
  QString asan_options = environment.value(QStringLiteral("ASAN_OPTIONS"));
  if (!asan_options.isEmpty()) asan_options += QLatin1Char(':');
  environment.insert(QStringLiteral("ASAN_OPTIONS"),
                     asan_options + QStringLiteral("quarantine_size_mb=0"));
  tool.setProcessEnvironment(environment);
  // The server answers from this thread's event loop while the tool runs.
  QEventLoop loop;
  QObject::connect(&tool, &QProcess::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(60000, &loop, &QEventLoop::quit);
  tool.start(QStringLiteral(KOMBIRA_CLI_PATH),
             {QStringLiteral("send"), QStringLiteral("--numbers"), QStringLiteral("1-6"),
              QStringLiteral("--stars"), QStringLiteral("1-2"), QStringLiteral("--lang"),
              QStringLiteral("en")});
  ASSERT_TRUE(tool.waitForStarted());
  loop.exec();
  ASSERT_EQ(tool.state(), QProcess::NotRunning) << "the tool did not end";

  const QByteArray output = tool.readAllStandardOutput() + tool.readAllStandardError();
  EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(tool.exitCode(), 3) << output.toStdString();
  EXPECT_TRUE(output.contains("The server's answer is too large")) << output.toStdString();
  rusage usage{};
  ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &usage), 0);
  RecordProperty("tool_peak_kilobytes", static_cast<int>(usage.ru_maxrss));
  EXPECT_LT(usage.ru_maxrss, kMaxChildKilobytes) << "peak kB of the tool";
}

}  // namespace
}  // namespace kombira::portal
