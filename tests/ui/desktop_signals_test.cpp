// The desktop program run as the user runs it: its start sweeps the program folder of what killed
// writers left, and a logout's SIGTERM or SIGHUP ends it with the signal's own status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"

namespace {

namespace fs = std::filesystem;

pid_t StartDesktop(const std::string& home) {
  return kombira::testing::StartProgram(
      {KOMBIRA_DESKTOP_PATH},
      {"KOMBIRA_HOME=" + home, "QT_QPA_PLATFORM=offscreen", "LC_ALL=C", "HOME=" + home});
}

TEST(DesktopSignals, StartSweepsStaleTemporariesAndALogoutEndsTheProgram) {
  for (const int signal_number : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const std::string folder = home.path().toStdString();
    const std::string stale = folder + "/.KOMBIRA_CONFIG.txt.kombira-" +
                              std::to_string(kombira::testing::EndedProcess()) + "-s1s1s1s1";
    const std::string live = folder + "/.bets.csv.kombira-" +
                             std::to_string(kombira::testing::EndedProcess()) + "-l1l1l1l1";
    std::ofstream(stale) << "cut";
    std::ofstream(live) << "being written";
    // A writer elsewhere (another machine sharing the folder) holds its lock.
    const int lock_fd = open(live.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(lock_fd, LOCK_EX | LOCK_NB), 0);

    const pid_t pid = StartDesktop(folder);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (fs::exists(stale) && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(live));

    kill(pid, signal_number);
    const int status = kombira::testing::WaitForProgram(pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signal_number);
    close(lock_fd);
  }
}

}  // namespace
