#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kombira::testing {

// Calls `check(name, bytes)` for every stored fuzz input of a target (tests/data/fuzz/<target>),
// in name order, each under a trace of its file name. A target without stored inputs fails the
// test. Standard library only, so the engine's tests use it too.
template <typename Check>
void ForEachStoredFuzzInput(const char* target, Check check) {
  const std::filesystem::path folder =
      std::filesystem::path(KOMBIRA_TEST_DATA_DIR) / "fuzz" / target;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty()) << "no stored inputs for " << target;
  for (const std::filesystem::path& file : files) {
    const std::string name = file.filename().string();
    SCOPED_TRACE(name);
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in.is_open());
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    check(name, bytes);
  }
}

}  // namespace kombira::testing
