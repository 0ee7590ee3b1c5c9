#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace kombira::testing {

// A tmpfs of a few kilobytes on a folder of its own, to meet a real full disk. Mounting needs
// root (as in CI); elsewhere the tests that need it are skipped with a message.
class SmallDisk {
 public:
  explicit SmallDisk(int kilobytes) {
    if (geteuid() != 0) {
      m_why = "mounting a small tmpfs needs root";
      return;
    }
    std::string pattern = ::testing::TempDir() + "kombira_small_disk_XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      m_why = "no folder for the tmpfs";
      return;
    }
    m_path = pattern;
    const std::string mount = "mount -t tmpfs -o size=" + std::to_string(kilobytes) + "k tmpfs '" +
                              m_path + "' 2>/dev/null";
    m_mounted = std::system(mount.c_str()) == 0;
    if (!m_mounted) m_why = "this system refuses to mount a tmpfs";
  }
  ~SmallDisk() {
    if (m_mounted) std::system(("umount '" + m_path + "'").c_str());
    if (!m_path.empty()) rmdir(m_path.c_str());
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Mounted() const { return m_mounted; }
  const std::string& Why() const { return m_why; }
  std::string Path(const std::string& name = "") const { return m_path + "/" + name; }
  // Takes every free block, so the next write of even one byte fails.
  void Fill() const {
    std::system(("dd if=/dev/zero of='" + Path("fill") + "' bs=4k 2>/dev/null").c_str());
  }
  // The names in the folder, sorted: a failed write must leave no temporary file behind.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_path))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string m_path;
  std::string m_why;
  bool m_mounted = false;
};

}  // namespace kombira::testing
