#include <QCoreApplication>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "cli/calc_command.h"
#include "cli/cli_options.h"
#include "cli/terminal_text.h"
#include "core/message_catalog.h"
#include "platform/program_version.h"

namespace {

int Run(std::vector<std::string> args, kombira::core::UiLanguage language) {
  if (!args.empty() && args[0] == "--version") {
    std::cout << kombira::platform::VersionLine("kombiramax-cli") << '\n';
    return kombira::cli::kExitOk;
  }
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::cout << kombira::cli::UsageText(language);
    return args.empty() ? kombira::cli::kExitUsage : kombira::cli::kExitOk;
  }
  const std::string command = args[0];
  args.erase(args.begin());
  if (command == "calc" || command == "send" || command == "check") {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
      std::cout << kombira::cli::UsageText(language);
      return kombira::cli::kExitOk;
    }
  }
  if (command == "calc") return kombira::cli::RunCalcCommand(args);
  if (command == "send") return kombira::cli::RunCalcCommand(args, /*send=*/true);
  if (command == "check") return kombira::cli::RunCheckCommand(args);
  std::cerr << "kombiramax-cli: "
            << (kombira::core::IsSpanish(language) ? "orden desconocida: " : "unknown command: ")
            << kombira::cli::ForTerminal(command) << '\n'
            << kombira::cli::UsageText(language);
  return kombira::cli::kExitUsage;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  std::vector<std::string> args(argv + 1, argv + argc);
  const kombira::core::UiLanguage language = kombira::cli::LanguageOf(args);
  try {
    return Run(std::move(args), language);
  } catch (const std::bad_alloc&) {
    // Whatever ran out of memory, the run ends with the program's own message, not an abort.
    std::cerr << "kombiramax-cli: " << kombira::core::OutOfMemoryText(language) << std::endl;
    return kombira::cli::kExitRefused;
  }
}
