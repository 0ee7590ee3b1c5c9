#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>
#include <csignal>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "cli/calc_command.h"
#include "cli/cli_options.h"
#include "cli/terminal_text.h"
#include "core/message_catalog.h"
#include "files/file_writer.h"
#include "platform/program_paths.h"
#include "platform/program_version.h"

namespace {

int Run(std::vector<std::string> args, kombira::core::UiLanguage language) {
  if (!args.empty() && args[0] == "--version") {
    std::cout << kombira::platform::VersionLine("kombiramax-cli") << '\n';
    return kombira::cli::FinishStandardOutput(language) ? kombira::cli::kExitOk
                                                        : kombira::cli::kExitFailure;
  }
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::cout << kombira::cli::UsageText(language);
    if (!kombira::cli::FinishStandardOutput(language)) return kombira::cli::kExitFailure;
    return args.empty() ? kombira::cli::kExitUsage : kombira::cli::kExitOk;
  }
  const std::string command = args[0];
  args.erase(args.begin());
  if (command == "calc" || command == "send" || command == "check" || command == "history") {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
      std::cout << kombira::cli::UsageText(language);
      return kombira::cli::FinishStandardOutput(language) ? kombira::cli::kExitOk
                                                          : kombira::cli::kExitFailure;
    }
  }
  if (command == "calc") return kombira::cli::RunCalcCommand(args);
  if (command == "send") return kombira::cli::RunCalcCommand(args, /*send=*/true);
  if (command == "check") return kombira::cli::RunCheckCommand(args);
  if (command == "history") return kombira::cli::RunHistoryCommand(args);
  std::cerr << "kombiramax-cli: "
            << (kombira::core::IsSpanish(language) ? "orden desconocida: " : "unknown command: ")
            << kombira::cli::ForTerminal(command) << '\n'
            << kombira::cli::UsageText(language);
  return kombira::cli::kExitUsage;
}

}  // namespace

int main(int argc, char* argv[]) {
  // A file size limit then fails the write with EFBIG, reported like a full disk, instead of
  // ending the program without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  // Ctrl+C or a stop signal during a write leaves no temporary file behind.
  kombira::files::RemoveTemporariesOnSignals();
  std::vector<std::string> args(argv + 1, argv + argc);
  // A PDF needs fonts, which only a GUI application has; it runs on the offscreen platform, so
  // the tool never needs a display.
  std::unique_ptr<QCoreApplication> app;
  if (std::find(args.begin(), args.end(), "--pdf") != args.end()) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QGuiApplication>(argc, argv);
  } else {
    app = std::make_unique<QCoreApplication>(argc, argv);
  }
  const kombira::core::UiLanguage language = kombira::cli::LanguageOf(args);
  // What a killed run of either program left in the program folder goes now.
  kombira::files::RemoveStaleTemporaries(kombira::platform::ProgramDirectory());
  try {
    return Run(std::move(args), language);
  } catch (const std::bad_alloc&) {
    // Whatever ran out of memory, the run ends with the program's own message, not an abort.
    std::cerr << "kombiramax-cli: " << kombira::core::OutOfMemoryText(language) << std::endl;
    return kombira::cli::kExitRefused;
  }
}
