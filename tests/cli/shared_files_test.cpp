// Two programs writing the same file of the program folder at once: the draw history and the
// settings are read, changed and written back under a lock, so no process loses another's change.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QThread>
#include <cstdio>
#include <string>
#include <vector>

#include "core/past_draws.h"
#include "files/draw_files.h"
#include "files/file_lock.h"
#include "files/settings.h"
#include "support/program_directory.h"
#include "workflow/working_state.h"

namespace {

using namespace kombira;

// `count` (up to 336) draws of the program's own layout, one a day from `year`-01-01 on; each
// file's dates differ from the others' by year.
std::string DrawsText(int year, int count) {
  std::string text = "date,n1,n2,n3,n4,n5,s1,s2\n";
  for (int i = 0; i < count; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "%04d-%02d-%02d,%d,%d,%d,%d,%d,%d,%d\n", year, i / 28 + 1,
                  i % 28 + 1, i % 46 + 1, i % 46 + 2, i % 46 + 3, i % 46 + 4, i % 46 + 5,
                  i % 11 + 1, i % 11 + 2);
    text += line;
  }
  return text;
}

// The tool as a child process in the program folder `home`, in English.
class Tool {
 public:
  Tool(const QString& home, const QStringList& arguments, int lock_wait_seconds = 30) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KOMBIRA_HOME", home);
    environment.insert("KOMBIRA_LOCK_WAIT_SECONDS", QString::number(lock_wait_seconds));
    environment.insert("LC_ALL", "C");
    m_process.setProcessEnvironment(environment);
    m_process.start(KOMBIRA_CLI_PATH, arguments);
  }
  // Waits for the end; the exit code (-1 when it did not end normally).
  int Finish() {
    m_process.waitForFinished(60000);
    m_err = m_process.readAllStandardError().toStdString();
    m_out = m_process.readAllStandardOutput().toStdString();
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
  }
  const std::string& Err() const { return m_err; }
  const std::string& Out() const { return m_out; }

 private:
  QProcess m_process;
  std::string m_err;
  std::string m_out;
};

class SharedProgramFolder : public kombira::testing::ProgramDirectoryTest {
 protected:
  std::string HomePath(const char* name) const { return HomeFile(name).toStdString(); }
  std::string HistoryPath() const { return HomePath(files::kDrawHistoryFileName); }
  std::string WriteFile(const char* name, const std::string& text) const {
    const std::string path = HomePath(name);
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    return path;
  }
  std::size_t HistoryDraws() const {
    core::DrawHistory history;
    EXPECT_TRUE(files::LoadDrawHistory(HistoryPath(), history, core::kEnglish).ok);
    return history.draws.size();
  }
};

TEST_F(SharedProgramFolder, TwoImportsAtOnceKeepEveryDraw) {
  const QString first = QString::fromStdString(WriteFile("first.csv", DrawsText(2001, 150)));
  const QString second = QString::fromStdString(WriteFile("second.csv", DrawsText(2002, 150)));
  for (int round = 0; round < 20; ++round) {
    QFile::remove(QString::fromStdString(HistoryPath()));
    Tool a(Home(), {"history", "import", first});
    Tool b(Home(), {"history", "import", second});
    ASSERT_EQ(a.Finish(), 0) << a.Err();
    ASSERT_EQ(b.Finish(), 0) << b.Err();
    ASSERT_EQ(HistoryDraws(), 300u) << "round " << round;
  }
}

TEST_F(SharedProgramFolder, LockLeftByADeadProcessIsBroken) {
  const std::string lock_path = HistoryPath() + ".lock";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Takes the lock and dies without giving it back.
    QLockFile lock(QString::fromStdString(lock_path));
    _exit(lock.tryLock(0) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(QFile::exists(QString::fromStdString(lock_path)));

  Tool tool(Home(),
            {"history", "import", QString::fromStdString(WriteFile("d.csv", DrawsText(2003, 5)))},
            1);
  EXPECT_EQ(tool.Finish(), 0) << tool.Err();
  EXPECT_EQ(HistoryDraws(), 5u);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(lock_path)));
}

TEST_F(SharedProgramFolder, LiveHolderMakesTheSecondWriterWaitThenFail) {
  const QString draws = QString::fromStdString(WriteFile("d.csv", DrawsText(2004, 5)));
  {
    // This test process holds the history: the tool waits its second and gives up.
    const files::FileLock held(HistoryPath(), core::kEnglish);
    ASSERT_TRUE(held.Locked());
    Tool tool(Home(), {"history", "import", draws, "--lang", "en"}, 1);
    EXPECT_EQ(tool.Finish(), 1);
    EXPECT_NE(tool.Err().find("another program is writing it; waiting up to 1 s"),
              std::string::npos)
        << tool.Err();
    EXPECT_NE(tool.Err().find("could not write " + HistoryPath() +
                              ": in use by another program (process " + std::to_string(getpid()) +
                              ") for more than 1 s"),
              std::string::npos)
        << tool.Err();
    EXPECT_EQ(tool.Out(), "");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(HistoryPath())));
  }
  {
    // Given back while the tool waits: it goes on and adds its draws.
    auto held = std::make_unique<files::FileLock>(HistoryPath(), core::kEnglish);
    Tool tool(Home(), {"history", "import", draws, "--lang", "en"}, 30);
    QThread::msleep(500);
    held.reset();
    EXPECT_EQ(tool.Finish(), 0) << tool.Err();
    EXPECT_NE(tool.Out().find("Draws added: 5"), std::string::npos) << tool.Out();
  }
  EXPECT_EQ(HistoryDraws(), 5u);
}

TEST_F(SharedProgramFolder, SettingsOfWindowAndToolsAtOnceKeepEveryChange) {
  for (int round = 0; round < 20; ++round) {
    QFile::remove(QString::fromStdString(HomePath(files::kSettingsFileName)));
    // The window read the settings at its start.
    workflow::WorkingState window;
    files::Settings window_settings = files::LoadSettings(window);
    Tool price(Home(),
               {"calc", "--numbers", "1-6", "--stars", "1,2", "--price", "3", "--save-settings"});
    Tool receptor(Home(), {"calc", "--numbers", "1-6", "--stars", "1,2", "--receptor", "777",
                           "--save-settings"});
    // Language clicks in the window while the tools save.
    for (int click = 0; click < 5; ++click) {
      window.ui_language = click % 2 == 0 ? core::kEnglish : core::kSpanish;
      ASSERT_TRUE(files::SaveSettings(window, window_settings, {.language = true}).ok);
    }
    ASSERT_EQ(price.Finish(), 0) << price.Err();
    ASSERT_EQ(receptor.Finish(), 0) << receptor.Err();
    // One more click after both: the window's stale price and receptor are not written back.
    window.ui_language = core::kEnglish;
    ASSERT_TRUE(files::SaveSettings(window, window_settings, {.language = true}).ok);
    const files::Settings stored = files::ReadSettingsFile();
    ASSERT_DOUBLE_EQ(stored.bet_price, 3.0) << "round " << round;
    ASSERT_EQ(stored.receptor_code, "777") << "round " << round;
    ASSERT_EQ(stored.language, core::kEnglish);
    EXPECT_EQ(window_settings.receptor_code, "777");
    EXPECT_DOUBLE_EQ(window.bet_price, 2.5);
  }
}

}  // namespace
