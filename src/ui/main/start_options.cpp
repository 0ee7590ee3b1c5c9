#include "ui/main/start_options.h"

#include <cstring>

namespace kombira::ui {

InfoRequest InfoRequestOf(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (std::strcmp(argument, "--") == 0) break;  // file names follow
    if (std::strcmp(argument, "-h") == 0 || std::strcmp(argument, "--help") == 0)
      return InfoRequest::Help;
    if (std::strcmp(argument, "-v") == 0 || std::strcmp(argument, "--version") == 0)
      return InfoRequest::Version;
  }
  return InfoRequest::None;
}

std::string StartHelpText(core::UiLanguage language) {
  if (core::IsSpanish(language)) {
    return "Uso: kombiramax [FICHERO]\n"
           "\n"
           "KOMBIRAMAX genera, filtra y reduce sistemas de apuestas del EuroMillones.\n"
           "Un FICHERO de base en XML (.xml) se abre; un fichero de apuestas (.txt, .asc o\n"
           ".ARN) se importa, igual que desde el menú o soltándolo sobre la ventana.\n"
           "\n"
           "  -h, --help      muestra esta ayuda\n"
           "  -v, --version   muestra la versión del programa y de Qt\n"
           "\n"
           "La configuración y los informes se guardan en $KOMBIRA_HOME si está definida.\n"
           "La herramienta de línea de órdenes es kombiramax-cli.\n";
  }
  return "Usage: kombiramax [FILE]\n"
         "\n"
         "KOMBIRAMAX builds, filters and reduces systems of EuroMillions bets.\n"
         "An XML base FILE (.xml) is opened; a bets file (.txt, .asc or .ARN) is imported,\n"
         "as from the menu or by dropping it on the window.\n"
         "\n"
         "  -h, --help      shows this help\n"
         "  -v, --version   shows the version of the program and of Qt\n"
         "\n"
         "Settings and reports are kept in $KOMBIRA_HOME when it is set.\n"
         "The command-line tool is kombiramax-cli.\n";
}

}  // namespace kombira::ui
