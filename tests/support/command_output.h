#pragma once

#include <array>
#include <cstdio>
#include <string>

namespace kombira::testing {

// What a shell command writes on standard output (used to read PDFs back with poppler's tools).
inline std::string CommandOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  std::array<char, 4096> buffer{};
  std::size_t got;
  while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), got);
  pclose(pipe);
  return out;
}

}  // namespace kombira::testing
