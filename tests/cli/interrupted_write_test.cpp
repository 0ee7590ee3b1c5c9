// A write of the tool stopped by a signal or killed outright: once the next command has run, the
// folder holds the earlier file and nothing else.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/child_process.h"

namespace {

namespace fs = std::filesystem;

constexpr char kEarlier[] = "earlier file\r\n";
// About 100 MB of CSV: long enough to be caught in the middle of its write.
const std::vector<std::string> kLongCsv = {"calc", "--numbers", "1-35", "--stars", "1-6", "--csv"};

class Folder {
 public:
  explicit Folder(const std::string& name)
      : m_path(::testing::TempDir() + "kombira_interrupted_" + name + "_" +
               std::to_string(getpid())) {
    fs::remove_all(m_path);
    fs::create_directories(m_path);
  }
  ~Folder() { fs::remove_all(m_path); }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  std::string Path(const std::string& name = {}) const {
    return name.empty() ? m_path : m_path + "/" + name;
  }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_path))
      names.insert(entry.path().filename().string());
    return names;
  }
  // The name of a writer's temporary file with some bytes in it, or "".
  std::string Temporary() const {
    for (const auto& entry : fs::directory_iterator(m_path)) {
      const std::string name = entry.path().filename().string();
      std::error_code error;
      if (name.front() == '.' && name.find(".kombira-") != std::string::npos &&
          fs::file_size(entry.path(), error) > 0 && !error) {
        return name;
      }
    }
    return {};
  }

 private:
  std::string m_path;
};

std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Starts the tool with `home` as its program folder, its output thrown away.
pid_t StartTool(std::vector<std::string> args, const std::string& home) {
  args.insert(args.begin(), KOMBIRA_CLI_PATH);
  return kombira::testing::StartProgram(std::move(args),
                                        {"KOMBIRA_HOME=" + home, "LC_ALL=C", "LANG=C"});
}

int RunTool(const std::vector<std::string>& args, const std::string& home) {
  return kombira::testing::WaitForProgram(StartTool(args, home));
}

// Waits until the folder holds a temporary file with bytes in it; its name, or "" when the
// tool ended first.
std::string WaitForTemporary(const Folder& folder, pid_t pid) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < give_up) {
    const std::string name = folder.Temporary();
    if (!name.empty()) return name;
    if (waitpid(pid, nullptr, WNOHANG) == pid) return {};
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return {};
}

TEST(InterruptedWrite, LeavesOnlyTheEarlierFileOnceTheNextCommandHasRun) {
  struct Case {
    const char* what;
    int signal_number;
    bool in_program_folder;  // else the next command writes into the same folder
  };
  const Case cases[] = {
      {"Ctrl+C", SIGINT, false},
      {"stop signal", SIGTERM, true},
      {"hang-up (logout)", SIGHUP, false},
      {"kill -9, then a write into the folder", SIGKILL, false},
      {"kill -9, then any start of the tool", SIGKILL, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Folder home("home");
    const Folder output("output");
    const Folder& folder = c.in_program_folder ? home : output;
    std::ofstream(folder.Path("bets.csv"), std::ios::binary) << kEarlier;
    const std::set<std::string> before = folder.Names();

    std::vector<std::string> args = kLongCsv;
    args.push_back(folder.Path("bets.csv"));
    const pid_t pid = StartTool(args, home.Path());
    const std::string temporary = WaitForTemporary(folder, pid);
    ASSERT_FALSE(temporary.empty()) << "the write was not caught";
    EXPECT_NE(temporary.find(".kombira-" + std::to_string(pid) + "-"), std::string::npos)
        << temporary;
    kill(pid, c.signal_number);
    const int status = kombira::testing::WaitForProgram(pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), c.signal_number);
    // A signal the tool can catch leaves nothing behind by itself.
    if (c.signal_number != SIGKILL) {
      EXPECT_EQ(folder.Names(), before);
    }

    if (c.in_program_folder) {
      EXPECT_EQ(WEXITSTATUS(RunTool({"--version"}, home.Path())), 0);
    } else {
      EXPECT_EQ(WEXITSTATUS(RunTool({"calc", "--numbers", "1-5", "--stars", "1-2", "--out",
                                     output.Path("other.txt")},
                                    home.Path())),
                0);
      fs::remove(output.Path("other.txt"));
    }
    EXPECT_EQ(folder.Names(), before);
    EXPECT_EQ(ReadText(folder.Path("bets.csv")), kEarlier);
  }
}

// A writer that is alive (here held still by SIGSTOP) keeps its temporary file whatever runs
// meanwhile, and finishes its write once it goes on.
TEST(InterruptedWrite, ATemporaryOfALiveWriterIsNeverRemoved) {
  const Folder home("live");
  std::ofstream(home.Path("bets.csv"), std::ios::binary) << kEarlier;
  std::vector<std::string> args = kLongCsv;
  args.push_back(home.Path("bets.csv"));
  const pid_t pid = StartTool(args, home.Path());
  const std::string temporary = WaitForTemporary(home, pid);
  ASSERT_FALSE(temporary.empty()) << "the write was not caught";
  kill(pid, SIGSTOP);

  // A start of the tool and a write into the same folder, both sweeping it.
  EXPECT_EQ(WEXITSTATUS(RunTool({"--version"}, home.Path())), 0);
  EXPECT_EQ(WEXITSTATUS(RunTool(
                {"calc", "--numbers", "1-5", "--stars", "1-2", "--out", home.Path("other.txt")},
                home.Path())),
            0);
  EXPECT_TRUE(home.Names().count(temporary)) << "the live writer's file was removed";

  kill(pid, SIGCONT);
  const int status = kombira::testing::WaitForProgram(pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string written = ReadText(home.Path("bets.csv"));
  EXPECT_EQ(written.rfind("n1", 0), 0u) << written.substr(0, 40);
  EXPECT_FALSE(home.Names().count(temporary));
}

}  // namespace
