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

namespace {

namespace fs = std::filesystem;

pid_t EndedProcess() {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  waitpid(pid, nullptr, 0);
  return pid;
}

pid_t StartDesktop(const std::string& home) {
  std::vector<std::string> environment = {"KOMBIRA_HOME=" + home, "QT_QPA_PLATFORM=offscreen",
                                          "LC_ALL=C", "HOME=" + home};
  std::string program = KOMBIRA_DESKTOP_PATH;
  char* argv[] = {program.data(), nullptr};
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execve(argv[0], argv, envp.data());
    _exit(127);
  }
  return pid;
}

TEST(DesktopSignals, StartSweepsStaleTemporariesAndALogoutEndsTheProgram) {
  for (const int signal_number : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const std::string folder = home.path().toStdString();
    const std::string stale =
        folder + "/.KOMBIRA_CONFIG.txt.kombira-" + std::to_string(EndedProcess()) + "-s1s1s1s1";
    const std::string live =
        folder + "/.bets.csv.kombira-" + std::to_string(EndedProcess()) + "-l1l1l1l1";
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
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signal_number);
    close(lock_fd);
  }
}

}  // namespace
