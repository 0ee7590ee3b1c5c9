#pragma once

// Runs the command-line tool as a user would, through the shell, with its own program folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kombira::cli_testing {

struct CliRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// A program directory of the tests' own, so no settings file of the user's is read.
inline std::string Home() { return ::testing::TempDir() + "kombira_cli_home"; }

inline std::string TempPath(const std::string& name) { return ::testing::TempDir() + name; }

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// A folder of the tests' own, emptied first (a program directory without history).
inline std::string EmptyFolder(const std::string& name) {
  const std::string path = TempPath(name);
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path;
}

inline bool Exists(const std::string& path) { return std::ifstream(path).good(); }

inline bool Contains(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

// The JSON result without its timing, which differs from run to run.
inline std::string WithoutSeconds(std::string json) {
  const auto at = json.find("\"seconds\":");
  if (at == std::string::npos) return json;
  const auto end = json.find_first_of(",}", at);
  return json.erase(at, end - at);
}

// Runs a shell command, capturing its standard output and exit code.
inline CliRun RunShell(const std::string& command) {
  CliRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> buffer{};
  size_t got;
  while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    run.out.append(buffer.data(), got);
  const int status = pclose(pipe);
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The tool's command line with a fixed "C" locale and its own program directory.
inline std::string CliCommand(const std::string& arguments, const std::string& home) {
  return std::string("LC_ALL=C LANG=C KOMBIRA_HOME='") + home + "' '" + KOMBIRA_CLI_PATH + "' " +
         arguments;
}

// Runs the tool through the shell, capturing both streams; `shell_prefix` runs before it in the
// same shell (a resource limit, for example).
inline CliRun RunCli(const std::string& arguments, const std::string& home = Home(),
                     const std::string& shell_prefix = "") {
  // CTest runs the tests of this file in parallel processes: each run gets its own file.
  static int runs = 0;
  const std::string err_path = ::testing::TempDir() + "kombira_cli_stderr_" +
                               std::to_string(getpid()) + "_" + std::to_string(++runs) + ".txt";
  CliRun run = RunShell(shell_prefix + CliCommand(arguments, home) + " 2>'" + err_path + "'");
  run.err = ReadText(err_path);
  std::remove(err_path.c_str());
  return run;
}

}  // namespace kombira::cli_testing
