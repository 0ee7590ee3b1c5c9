#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "cli/cli_options.h"
#include "core/universe.h"
#include "files/file_writer.h"
#include "print/bets_document.h"

namespace kombira::cli {

// Two outputs of one `calc` that would end in the same file (compared by their final names, as
// absolute paths with links followed), or on standard output ("-" and --json): the message that
// names both options, in the user's language; nothing when every output has its own place.
std::optional<std::string> SameTargetError(const CalcOptions& options, core::UiLanguage language);

// Whether an output option sends its text to standard output.
inline bool IsStandardOutput(const std::optional<std::string>& path) {
  return path && *path == "-";
}

// The name an output of --csv or --pdf is written under: "-" stays standard output.
std::string OutputName(const std::string& given, const std::string& extension);

// Streams one output through `write` into `path` ("-": standard output); the exit code of the
// write, its failure said on standard error.
int WriteOutput(const std::string& path, core::UiLanguage language,
                const std::function<bool(const print::ByteSink&)>& write);

// Where one output goes: standard output for "-", otherwise a file that replaces the earlier one
// only once complete.
class OutputTarget {
 public:
  OutputTarget(const std::string& path, core::UiLanguage language);

  bool ToStandardOutput() const { return !m_file.has_value(); }
  // False once a piece could not be written.
  bool Write(std::string_view bytes);
  // Ends the output; says why on standard error when it failed.
  bool Finish();

 private:
  core::UiLanguage m_language;
  std::optional<files::AtomicFileWriter> m_file;
  bool m_ok = true;
};

}  // namespace kombira::cli
