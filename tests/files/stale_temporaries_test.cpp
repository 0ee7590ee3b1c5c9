// Which temporary files a sweep of a folder removes: only this program's, only a gone writer's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "files/file_writer.h"
#include "support/child_process.h"

namespace kombira::files {
namespace {

namespace fs = std::filesystem;

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

TEST(StaleTemporaries, OnlyAGoneWritersFileOfThisProgramIsRemoved) {
  enum class Kind { File, LockedFile, OldFile, Link, Folder };
  const std::string ended = std::to_string(testing::EndedProcess());
  const std::string alive = std::to_string(getpid());
  struct Case {
    const char* what;
    std::string name;
    Kind kind;
    bool removed;
  };
  const Case cases[] = {
      {"writer ended", ".bets.csv.kombira-" + ended + "-a1b2c3d4", Kind::File, true},
      {"writer ended, long ago", ".b.pdf.kombira-" + ended + "-zz00zz00", Kind::OldFile, true},
      // A lock held means a live writer, whatever the process number says (another machine or
      // container may share the folder).
      {"lock still held", ".bets.csv.kombira-" + ended + "-e5f6g7h8", Kind::LockedFile, false},
      // The process lives: a writer about to take its lock, or a number given to another
      // process; once the file is old, only the latter.
      {"process alive, file new", ".bets.csv.kombira-" + alive + "-aaaaaaaa", Kind::File, false},
      {"process alive, file old", ".bets.csv.kombira-" + alive + "-bbbbbbbb", Kind::OldFile, true},
      {"not hidden", "bets.csv.kombira-" + ended + "-a1b2c3d4", Kind::File, false},
      {"an earlier version's name", ".bets.csv.a1b2c3d4", Kind::File, false},
      {"suffix too short", ".bets.csv.kombira-" + ended + "-a1b2c3", Kind::File, false},
      {"capital in the suffix", ".bets.csv.kombira-" + ended + "-A1B2C3D4", Kind::File, false},
      {"no process number", ".bets.csv.kombira--a1b2c3d4", Kind::File, false},
      {"a link", ".bets.csv.kombira-" + ended + "-l1l1l1l1", Kind::Link, false},
      {"a folder", ".bets.csv.kombira-" + ended + "-d1d1d1d1", Kind::Folder, false},
  };
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string folder = dir.path().toStdString();
  const std::string linked = folder + "/linked.txt";
  std::ofstream(linked) << "kept";
  int lock_fd = -1;
  for (const Case& c : cases) {
    const std::string path = folder + "/" + c.name;
    switch (c.kind) {
      case Kind::Link:
        ASSERT_EQ(symlink(linked.c_str(), path.c_str()), 0);
        break;
      case Kind::Folder:
        fs::create_directory(path);
        break;
      default: {
        std::ofstream(path) << "part of a file";
        if (c.kind == Kind::OldFile) {
          const timespec times[2] = {{std::time(nullptr) - 120, 0}, {std::time(nullptr) - 120, 0}};
          ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        }
        if (c.kind == Kind::LockedFile) {
          lock_fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
          ASSERT_EQ(flock(lock_fd, LOCK_EX | LOCK_NB), 0);
        }
      }
    }
  }

  RemoveStaleTemporaries(folder);

  const std::set<std::string> left = Names(folder);
  for (const Case& c : cases) {
    EXPECT_EQ(left.count(c.name) == 0, c.removed) << c.what;
  }
  EXPECT_TRUE(left.count("linked.txt"));
  close(lock_fd);
}

// An open writer's temporary is named as its own and survives any sweep until it is renamed.
TEST(StaleTemporaries, AnOpenWritersFileIsKeptAndNamedAfterIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string folder = dir.path().toStdString();
  // A name near the folder's limit still gets a temporary beside it.
  for (const std::string& name : {std::string("bets.csv"), std::string(250, 'n')}) {
    SCOPED_TRACE(name.size());
    AtomicFileWriter writer(folder + "/" + name, core::kEnglish);
    ASSERT_TRUE(writer.Write("some bets"));
    std::set<std::string> names = Names(folder);
    ASSERT_EQ(names.size(), 1u);
    const std::string temporary = *names.begin();
    EXPECT_EQ(temporary.rfind(".", 0), 0u);
    EXPECT_NE(temporary.find(".kombira-" + std::to_string(getpid()) + "-"), std::string::npos)
        << temporary;
    // Even when it looks old, its lock tells it is alive.
    const timespec times[2] = {{std::time(nullptr) - 120, 0}, {std::time(nullptr) - 120, 0}};
    utimensat(AT_FDCWD, (folder + "/" + temporary).c_str(), times, 0);
    RemoveStaleTemporaries(folder);
    EXPECT_EQ(Names(folder), names);
    const FileResult result = writer.Commit();
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(Names(folder), std::set<std::string>{name});
    fs::remove(folder + "/" + name);
  }
}

}  // namespace
}  // namespace kombira::files
