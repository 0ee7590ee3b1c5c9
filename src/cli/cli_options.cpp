#include "cli/cli_options.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <set>

#include "print/pdf_render.h"

namespace kombira::cli {

namespace {

using core::Tr;

std::optional<int> ParseInt(const std::string& text) {
  int value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  const auto [end, error] = std::from_chars(first, last, value);
  if (text.empty() || error != std::errc() || end != last) return std::nullopt;
  return value;
}

bool AllDigits(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Index of `text` in a list of names, or its value when it is a plain index.
std::optional<int> ParseChoice(const std::string& text, const std::vector<std::string>& names) {
  if (const auto index = ParseInt(text);
      index && *index >= 0 && *index < static_cast<int>(names.size())) {
    return index;
  }
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == text) return static_cast<int>(i);
  }
  return std::nullopt;
}

// The first item of a list written as a range from high to low ("7-1"), if any.
std::optional<std::string> ReversedRange(const std::string& list) {
  size_t start = 0;
  while (start <= list.size()) {
    const size_t comma = std::min(list.find(',', start), list.size());
    const std::string item = list.substr(start, comma - start);
    const size_t dash = item.find('-');
    if (dash != std::string::npos) {
      const auto first = ParseInt(item.substr(0, dash));
      const auto last = ParseInt(item.substr(dash + 1));
      if (first && last && *first > *last) return item;
    }
    start = comma + 1;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<int>> ParseValueList(const std::string& text, int low, int high) {
  std::set<int> values;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    const std::string item = text.substr(start, comma - start);
    const size_t dash = item.find('-');
    std::optional<int> first;
    std::optional<int> last;
    if (dash == std::string::npos) {
      first = last = ParseInt(item);
    } else {
      first = ParseInt(item.substr(0, dash));
      last = ParseInt(item.substr(dash + 1));
    }
    if (!first || !last || *first > *last || *first < low || *last > high) return std::nullopt;
    for (int v = *first; v <= *last; ++v) values.insert(v);
    start = comma + 1;
  }
  return std::vector<int>(values.begin(), values.end());
}

core::UiLanguage LanguageOf(const std::vector<std::string>& args) {
  for (size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "--lang" && args[i + 1] == "en") return core::kEnglish;
  }
  return core::kSpanish;
}

namespace {

// Walks an argument list, handing out option values and building messages in one language.
class ArgumentWalker {
 public:
  ArgumentWalker(const std::vector<std::string>& args, core::UiLanguage language)
      : m_args(args), m_language(language) {}

  bool Done() const { return m_index >= m_args.size(); }
  // Takes the next argument as this option's value when it is one of `values`: for options whose
  // value may be left out.
  std::optional<std::string> OptionalValue(const std::vector<std::string>& values) {
    if (Done() || std::find(values.begin(), values.end(), m_args[m_index]) == values.end()) {
      return std::nullopt;
    }
    return m_args[m_index++];
  }
  // The next option; its value, if it takes one, comes from Value().
  const std::string& Next() {
    m_name = m_args[m_index++];
    return m_name;
  }
  const std::string& Name() const { return m_name; }

  std::string Value() {
    if (Done()) {
      throw UsageError{Tr(m_language, "falta el valor de la opción ", "missing value for option ") +
                       Name()};
    }
    return m_args[m_index++];
  }

  UsageError BadValue(const std::string& value, const char* spanish, const char* english) const {
    return UsageError{Tr(m_language, "valor no válido para ", "invalid value for ") + Name() +
                      " \"" + value + "\": " + Tr(m_language, spanish, english)};
  }

  // A list of numbers or stars that did not parse: a reversed range is named as such.
  UsageError BadList(const std::string& value, const char* spanish, const char* english) const {
    if (const auto reversed = ReversedRange(value)) {
      const size_t dash = reversed->find('-');
      const std::string turned = reversed->substr(dash + 1) + "-" + reversed->substr(0, dash);
      return UsageError{
          Tr(m_language, "valor no válido para ", "invalid value for ") + Name() + " \"" + value +
          "\": " + Tr(m_language, "el intervalo ", "the range ") + *reversed +
          Tr(m_language, " está al revés; escriba ", " is reversed; write ") + turned};
    }
    return BadValue(value, spanish, english);
  }

  UsageError Unknown() const {
    return UsageError{Tr(m_language, "opción desconocida: ", "unknown option: ") + Name()};
  }

  // "G=FILE" with G a whole number from 1 to `last`.
  std::pair<int, std::string> NumberedFile(const std::string& value, int last) const {
    const size_t equals = value.find('=');
    const auto number =
        equals == std::string::npos ? std::nullopt : ParseInt(value.substr(0, equals));
    if (!number || *number < 1 || *number > last || equals + 1 >= value.size()) {
      throw BadValue(
          value, last == 5 ? "use G=FICHERO con G de 1 a 5" : "use S=FICHERO con S de 1 a 10",
          last == 5 ? "use G=FILE with G from 1 to 5" : "use S=FILE with S from 1 to 10");
    }
    return {*number, value.substr(equals + 1)};
  }

  core::UiLanguage Language(const std::string& value) const {
    if (value == "es") return core::kSpanish;
    if (value == "en") return core::kEnglish;
    throw BadValue(value, "use es o en", "use es or en");
  }

  std::string Paper(const std::string& value) const {
    if (!print::PaperFromName(value)) throw BadValue(value, "use a4 o letter", "use a4 or letter");
    return value;
  }

  // --last N: a whole number of draws, 1 or more.
  int32_t Last(const std::string& value) const {
    const auto last = ParseInt(value);
    if (!AllDigits(value) || !last || *last < 1) {
      throw BadValue(value, "un número de sorteos, 1 o más", "a number of draws, 1 or more");
    }
    return *last;
  }

  double Price(std::string value) const {
    std::replace(value.begin(), value.end(), ',', '.');
    char* end = nullptr;
    const double price = std::strtod(value.c_str(), &end);
    if (value.empty() || end != value.c_str() + value.size() || !(price >= 0) || price > 1e6) {
      throw BadValue(value, "un precio en euros, como 2.5", "a price in euros, such as 2.5");
    }
    return price;
  }

 private:
  const std::vector<std::string>& m_args;
  core::UiLanguage m_language;
  size_t m_index = 0;
  std::string m_name;
};

}  // namespace

CalcOptions ParseCalcOptions(const std::vector<std::string>& args) {
  CalcOptions options;
  const core::UiLanguage lang = LanguageOf(args);
  ArgumentWalker walk(args, lang);

  while (!walk.Done()) {
    const std::string& name = walk.Next();
    if (name == "--numbers") {
      const std::string v = walk.Value();
      const auto list = ParseValueList(v, 1, 50);
      if (!list) throw walk.BadList(v, "los números van del 1 al 50", "numbers go from 1 to 50");
      options.numbers = *list;
    } else if (name == "--stars") {
      const std::string v = walk.Value();
      const auto list = ParseValueList(v, 1, core::kMaxStar);
      if (!list) throw walk.BadList(v, "las estrellas van del 1 al 12", "stars go from 1 to 12");
      options.stars = *list;
    } else if (name == "--type") {
      const std::string v = walk.Value();
      const auto type = ParseChoice(v, {"5 (n)", "4 (n-1)", "3 (n-2)", "2 (n-3)"});
      if (!type) {
        throw walk.BadValue(v, "use 0..3 o \"5 (n)\", \"4 (n-1)\", \"3 (n-2)\", \"2 (n-3)\"",
                            "use 0..3 or \"5 (n)\", \"4 (n-1)\", \"3 (n-2)\", \"2 (n-3)\"");
      }
      options.reduction_type = *type;
    } else if (name == "--method") {
      const std::string v = walk.Value();
      if (v == "fast" || v == "Fast") {
        options.reduction_method = reduction::kMethodFast;
      } else if (v == "optimus" || v == "Optimus") {
        options.reduction_method = reduction::kMethodOptimus;
      } else {
        throw walk.BadValue(v, "use fast u optimus", "use fast or optimus");
      }
    } else if (name == "--star-mode") {
      const std::string v = walk.Value();
      const auto mode = ParseChoice(v, {"2 (n)", "1 (n-1)", "Random", "Secuential"});
      if (!mode) {
        throw walk.BadValue(v, "use 0..3 o \"2 (n)\", \"1 (n-1)\", \"Random\", \"Secuential\"",
                            "use 0..3 or \"2 (n)\", \"1 (n-1)\", \"Random\", \"Secuential\"");
      }
      options.star_mode = *mode;
    } else if (name == "--percent") {
      const std::string v = walk.Value();
      if (!AllDigits(v) || v.size() > 3) {
        throw walk.BadValue(v, "un número entero de hasta 3 cifras",
                            "a whole number of up to 3 digits");
      }
      options.percent = v;
    } else if (name == "--bets") {
      const std::string v = walk.Value();
      if (!AllDigits(v) || v.size() > 7) {
        throw walk.BadValue(v, "un número entero de hasta 7 cifras",
                            "a whole number of up to 7 digits");
      }
      options.requested_bets = v;
    } else if (name == "--exact") {
      options.exact = true;
    } else if (name == "--no-cycles") {
      options.no_cycles = true;
    } else if (name == "--random") {
      options.random = true;
    } else if (name == "--max-cycles") {
      const std::string v = walk.Value();
      const auto cycles = ParseInt(v);
      if (!AllDigits(v) || !cycles) throw walk.BadValue(v, "un número entero", "a whole number");
      options.max_cycles = *cycles;
    } else if (name == "--patience") {
      const std::string v = walk.Value();
      const auto cycles = ParseInt(v);
      if (!AllDigits(v) || !cycles) throw walk.BadValue(v, "un número entero", "a whole number");
      options.patience_cycles = *cycles;
    } else if (name == "--seconds") {
      const std::string v = walk.Value();
      char* end = nullptr;
      const double seconds = std::strtod(v.c_str(), &end);
      if (v.empty() || end != v.c_str() + v.size() || !(seconds >= 0)) {
        throw walk.BadValue(v, "un número de segundos", "a number of seconds");
      }
      options.max_seconds = seconds;
    } else if (name == "--compact") {
      const std::string v = walk.Value();
      const auto seconds = ParseInt(v);
      if (!AllDigits(v) || !seconds || *seconds > reduction::kMaxCompactSeconds) {
        throw walk.BadValue(v, "un número entero de segundos (0 a 86400)",
                            "a whole number of seconds (0 to 86400)");
      }
      options.compact_seconds = *seconds;
    } else if (name == "--seed") {
      const std::string v = walk.Value();
      const auto seed = ParseInt(v);
      if (!AllDigits(v) || !seed) {
        throw walk.BadValue(v, "un número entero (0 a 2147483647)",
                            "a whole number (0 to 2147483647)");
      }
      options.compact_seed = *seed;
    } else if (name == "--lang") {
      options.language = walk.Language(walk.Value());
    } else if (name == "--price") {
      options.price = walk.Price(walk.Value());
    } else if (name == "--receptor") {
      options.receptor = walk.Value();
    } else if (name == "--out") {
      options.out_path = walk.Value();
    } else if (name == "--pdf") {
      options.pdf_path = walk.Value();
    } else if (name == "--csv") {
      options.csv_path = walk.Value();
    } else if (name == "--paper") {
      options.paper = walk.Paper(walk.Value());
    } else if (name == "--json") {
      options.json = true;
    } else if (name == "--base") {
      options.base_path = walk.Value();
    } else if (name == "--import") {
      options.import_path = walk.Value();
    } else if (name == "--keep-stars") {
      options.keep_stars = true;
    } else if (name == "--save-base") {
      options.save_base_path = walk.Value();
    } else if (name == "--arn") {
      options.arn_path = walk.Value();
    } else if (name == "--check") {
      options.check_draw = walk.Value();
    } else if (name == "--guarantees") {
      options.guarantees = walk.Value();
    } else if (name == "--analysis") {
      const auto v = walk.OptionalValue({"counts", "percent"});
      options.analysis =
          v == "percent" ? analysis::TallyDisplay::Percentages : analysis::TallyDisplay::Counts;
    } else if (name == "--report") {
      const std::string v = walk.Value();
      if (v != "summary" && v != "eliminated" && v != "analysis") {
        throw walk.BadValue(v, "use summary, eliminated o analysis",
                            "use summary, eliminated or analysis");
      }
      options.report = v;
    } else if (name == "--backtest") {
      options.backtest = true;
    } else if (name == "--last") {
      options.last = walk.Last(walk.Value());
    } else if (name == "--send") {
      options.send = true;
    } else if (name == "--yes") {
      options.assume_yes = true;
    } else if (name == "--save-settings") {
      options.save_settings = true;
    } else if (name == "--bet-group") {
      options.bet_group_files.push_back(walk.NumberedFile(walk.Value(), 5));
    } else if (name == "--save-bet-group") {
      options.save_bet_group_files.push_back(walk.NumberedFile(walk.Value(), 5));
    } else if (name == "--ratings") {
      options.ratings_files.push_back(walk.NumberedFile(walk.Value(), 10));
    } else if (name == "--save-ratings") {
      options.save_ratings_files.push_back(walk.NumberedFile(walk.Value(), 10));
    } else {
      throw walk.Unknown();
    }
  }

  if (options.exact && !options.requested_bets) {
    throw UsageError{Tr(lang, "--exact necesita --bets N", "--exact needs --bets N")};
  }
  if (options.percent && options.requested_bets) {
    throw UsageError{Tr(lang, "--percent y --bets no pueden ir juntas",
                        "--percent and --bets cannot be used together")};
  }
  if (options.last != 0 && !options.backtest) {
    throw UsageError{Tr(lang, "--last necesita --backtest", "--last needs --backtest")};
  }
  if (options.keep_stars && !options.import_path) {
    throw UsageError{
        Tr(lang, "--keep-stars necesita --import FICHERO", "--keep-stars needs --import FILE")};
  }
  if (options.import_path && (options.numbers || options.stars || options.star_mode)) {
    throw UsageError{Tr(lang,
                        "con --import los números y estrellas salen del fichero y las estrellas "
                        "se juntan en secuencia: quite --numbers, --stars y --star-mode",
                        "with --import the numbers and stars come from the file and the stars are "
                        "joined in sequence: leave out --numbers, --stars and --star-mode")};
  }
  return options;
}

CheckOptions ParseCheckOptions(const std::vector<std::string>& args) {
  CheckOptions options;
  const core::UiLanguage lang = LanguageOf(args);
  ArgumentWalker walk(args, lang);
  bool draw_given = false;
  while (!walk.Done()) {
    const std::string& name = walk.Next();
    if (name == "--draw") {
      options.draw = walk.Value();
      draw_given = true;
    } else if (name == "--history") {
      options.history = true;
    } else if (name == "--last") {
      options.last = walk.Last(walk.Value());
    } else if (name == "--lang") {
      options.language = walk.Language(walk.Value());
    } else if (name == "--price") {
      options.price = walk.Price(walk.Value());
    } else if (name == "--pdf") {
      options.pdf_path = walk.Value();
    } else if (name == "--paper") {
      options.paper = walk.Paper(walk.Value());
    } else if (name == "--json") {
      options.json = true;
    } else if (!name.empty() && name[0] == '-' && name != "-") {
      throw walk.Unknown();
    } else if (options.path.empty()) {
      options.path = name;
    } else {
      throw UsageError{Tr(lang, "sobra el argumento ", "unexpected argument ") + name};
    }
  }
  if (options.last != 0 && !options.history) {
    throw UsageError{Tr(lang, "--last necesita --history", "--last needs --history")};
  }
  if (draw_given == options.history || options.path.empty()) {
    throw UsageError{Tr(lang,
                        "uso: kombiramax-cli check --draw \"1,2,3,4,5+6,7\" FICHERO\n"
                        "     kombiramax-cli check --history [--last N] FICHERO",
                        "usage: kombiramax-cli check --draw \"1,2,3,4,5+6,7\" FILE\n"
                        "       kombiramax-cli check --history [--last N] FILE")};
  }
  return options;
}

HistoryOptions ParseHistoryOptions(const std::vector<std::string>& args) {
  HistoryOptions options;
  const core::UiLanguage lang = LanguageOf(args);
  const UsageError usage{Tr(lang,
                            "uso: kombiramax-cli history import FICHERO...\n"
                            "     kombiramax-cli history list|stats [--last N] [--json]",
                            "usage: kombiramax-cli history import FILE...\n"
                            "       kombiramax-cli history list|stats [--last N] [--json]")};
  if (args.empty() || (args[0] != "import" && args[0] != "list" && args[0] != "stats")) {
    throw usage;
  }
  options.action = args[0];
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  ArgumentWalker walk(rest, lang);
  while (!walk.Done()) {
    const std::string& name = walk.Next();
    if (name == "--lang") {
      options.language = walk.Language(walk.Value());
    } else if (name == "--last" && options.action != "import") {
      options.last = walk.Last(walk.Value());
    } else if (name == "--json" && options.action != "import") {
      options.json = true;
    } else if (!name.empty() && name[0] == '-' && name != "-") {
      throw walk.Unknown();
    } else if (options.action == "import") {
      options.paths.push_back(name);
    } else {
      throw UsageError{Tr(lang, "sobra el argumento ", "unexpected argument ") + name};
    }
  }
  if (options.action == "import" && options.paths.empty()) throw usage;
  return options;
}

std::string UsageText(core::UiLanguage language) {
  if (core::IsSpanish(language)) {
    return "Uso: kombiramax-cli calc  [opciones]   calcula el sistema de apuestas\n"
           "     kombiramax-cli send  [opciones]   calcula y envía las apuestas al portal\n"
           "     kombiramax-cli check --draw \"1,2,3,4,5+6,7\" FICHERO [--pdf F]   escruta un\n"
           "                    fichero (con --pdf, el resumen también en un PDF)\n"
           "     kombiramax-cli check --history [--last N] FICHERO   juega un fichero en los\n"
           "                    sorteos pasados\n"
           "     kombiramax-cli history import FICHERO...   importa ficheros de resultados\n"
           "     kombiramax-cli history list|stats [--last N] [--json]   sorteos pasados y\n"
           "                    sus frecuencias\n"
           "     kombiramax-cli --version   versión del programa y de Qt\n"
           "\n"
           "LISTA son valores y rangos separados por comas, p. ej. 1-7 o 3,5,10-14.\n"
           "\n"
           "  --numbers LISTA   números de la combinación (1..50)\n"
           "  --stars LISTA     estrellas de la combinación (1..12)\n"
           "  --base FICHERO    parte de una base XML (las demás opciones la modifican)\n"
           "  --import FICHERO  base desde un fichero de apuestas (.txt, .asc o .ARN)\n"
           "  --keep-stars      cada apuesta importada mantiene sus estrellas (con --import;\n"
           "                    si no, las parejas se dan en secuencia)\n"
           "  --type T          reducción: 0..3 o \"5 (n)\", \"4 (n-1)\", \"3 (n-2)\", \"2 "
           "(n-3)\"\n"
           "  --method M        fast u optimus (por defecto fast)\n"
           "  --star-mode S     0..3 o \"2 (n)\", \"1 (n-1)\", \"Random\", \"Secuential\"\n"
           "  --percent P       porcentaje de cobertura (por defecto 100)\n"
           "  --bets N          número de apuestas pedido\n"
           "  --exact           exactamente N apuestas (con --bets)\n"
           "  --no-cycles       un solo ciclo de reducción\n"
           "  --random          órdenes aleatorios entre ciclos\n"
           "  --max-cycles K    detener tras K ciclos completos (por defecto 20)\n"
           "  --patience K      terminar tras K ciclos seguidos sin un resultado menor\n"
           "  --seconds S       detener tras S segundos\n"
           "  --compact S       compacta el resultado durante S segundos (0: no); con\n"
           "                    varios hilos el resultado varía de una ejecución a otra\n"
           "  --seed N          compactación repetible: un hilo y la misma semilla dan\n"
           "                    siempre el mismo sistema (S se cuenta como trabajo)\n"
           "  --lang es|en      idioma de los textos (por defecto el de la configuración)\n"
           "  --price X         precio de una apuesta en euros (por defecto 2.5)\n"
           "  --receptor CODIGO código de receptor (1..999999)\n"
           "  --save-settings   guarda idioma, precio y receptor en la configuración\n"
           "  --out FICHERO     escribe las apuestas reducidas (- para la salida estándar)\n"
           "  --pdf F           imprime el sistema en un PDF (F.pdf; - para la salida\n"
           "                    estándar); más de 100.000 apuestas piden --yes (se dice\n"
           "                    cuántas páginas)\n"
           "  --csv F           escribe las apuestas reducidas en CSV (F.csv; - para la salida\n"
           "                    estándar); con ';' donde la coma es el separador decimal\n"
           "  --paper a4|letter papel del PDF (por defecto el de la región de LC_PAPER)\n"
           "  --save-base F     guarda la combinación como base XML (F.xml)\n"
           "  --arn F           guarda las apuestas reducidas en formato ARN (F.ARN)\n"
           "  --check SORTEO    escruta las apuestas reducidas, p. ej. \"1,2,3,4,5+6,7\",\n"
           "                    random para un sorteo al azar o + para el sorteo vacío\n"
           "  --guarantees G    garantías: total:K, total:all, imported o filtered\n"
           "  --analysis [percent]  frecuencias de números y estrellas (en porcentajes con\n"
           "                    percent) y parejas de estrellas\n"
           "  --report R        informe summary, eliminated o analysis en el directorio del\n"
           "                    programa\n"
           "  --backtest        juega las apuestas reducidas en los sorteos pasados\n"
           "  --last N          solo los N sorteos más recientes (con --backtest)\n"
           "  --send            envía las apuestas reducidas al portal\n"
           "  --yes             responde Sí a las preguntas sin preguntar\n"
           "  --bet-group G=F   carga el grupo G (1..5) del filtro 11 de un fichero .txt o .xml\n"
           "  --save-bet-group G=F  guarda el grupo G del filtro 11 como fichero de grupo XML\n"
           "                    (F.xml)\n"
           "  --ratings S=F     carga las valoraciones S (1..10) del filtro 12 de un fichero\n"
           "  --save-ratings S=F    guarda las valoraciones S del filtro 12 en un fichero (F.txt)\n"
           "  --json            resultado como un objeto JSON\n"
           "\n"
           "Nombres guardados: como en las ventanas, una extensión de hasta 5 caracteres se\n"
           "cambia por la del fichero (base.txt -> base.xml, base -> base.xml, base.backup ->\n"
           "base.backup.xml); --out escribe el nombre tal cual; --pdf y --csv ponen .pdf y\n"
           ".csv. Dos salidas en el mismo fichero (o ambas en la salida estándar) se\n"
           "rechazan con el código 2.\n"
           "Preguntas (más de dos estrellas al importar, más de 5.000 apuestas al enviar, un PDF\n"
           "de más de 100.000 apuestas): en un terminal se contestan (No por defecto); sin\n"
           "terminal solo --yes las responde, y si no, la orden se detiene con la pregunta y\n"
           "sale con el código 3. Todas se hacen antes de escribir ningún fichero.\n";
  }
  return "Usage: kombiramax-cli calc  [options]   calculates the system of bets\n"
         "       kombiramax-cli send  [options]   calculates and sends the bets to the portal\n"
         "       kombiramax-cli check --draw \"1,2,3,4,5+6,7\" FILE [--pdf F]   checks a bets\n"
         "                    file (with --pdf, the summary in a PDF too)\n"
         "       kombiramax-cli check --history [--last N] FILE   plays a bets file in the\n"
         "                    past draws\n"
         "       kombiramax-cli history import FILE...   imports draw results files\n"
         "       kombiramax-cli history list|stats [--last N] [--json]   past draws and their\n"
         "                    frequencies\n"
         "       kombiramax-cli --version   version of the program and of Qt\n"
         "\n"
         "LIST is values and ranges joined by commas, e.g. 1-7 or 3,5,10-14.\n"
         "\n"
         "  --numbers LIST    numbers of the combination (1..50)\n"
         "  --stars LIST      stars of the combination (1..12)\n"
         "  --base FILE       start from an XML base (the other options change it)\n"
         "  --import FILE     base from a bets file (.txt, .asc or .ARN)\n"
         "  --keep-stars      each imported ticket keeps its own stars (with --import;\n"
         "                    otherwise the pairs are given in sequence)\n"
         "  --type T          reduction: 0..3 or \"5 (n)\", \"4 (n-1)\", \"3 (n-2)\", \"2 (n-3)\"\n"
         "  --method M        fast or optimus (default fast)\n"
         "  --star-mode S     0..3 or \"2 (n)\", \"1 (n-1)\", \"Random\", \"Secuential\"\n"
         "  --percent P       coverage percentage (default 100)\n"
         "  --bets N          requested number of bets\n"
         "  --exact           exactly N bets (with --bets)\n"
         "  --no-cycles       a single reduction cycle\n"
         "  --random          random orders between cycles\n"
         "  --max-cycles K    stop after K completed cycles (default 20)\n"
         "  --patience K      end after K cycles in a row without a smaller result\n"
         "  --seconds S       stop after S seconds\n"
         "  --compact S       compacts the result for S seconds (0: off); on several\n"
         "                    threads the result varies from run to run\n"
         "  --seed N          repeatable compaction: one thread, and the same seed always\n"
         "                    gives the same system (S is counted as work)\n"
         "  --lang es|en      language of the texts (default: the settings' one)\n"
         "  --price X         price of one bet in euros (default 2.5)\n"
         "  --receptor CODE   receptor code (1..999999)\n"
         "  --save-settings   keeps language, price and receptor code in the settings file\n"
         "  --out FILE        writes the reduced bets (- for standard output)\n"
         "  --pdf F           prints the system into a PDF (F.pdf; - for standard output);\n"
         "                    more than 100,000 bets need --yes (the page count is shown)\n"
         "  --csv F           writes the reduced bets as CSV (F.csv; - for standard output);\n"
         "                    with ';' where the comma is the decimal separator\n"
         "  --paper a4|letter paper of the PDF (default: the region's of LC_PAPER)\n"
         "  --save-base F     saves the combination as an XML base (F.xml)\n"
         "  --arn F           saves the reduced bets as an ARN file (F.ARN)\n"
         "  --check DRAW      checks the reduced bets, e.g. \"1,2,3,4,5+6,7\",\n"
         "                    random for a random draw or + for the empty draw\n"
         "  --guarantees G    guarantees: total:K, total:all, imported or filtered\n"
         "  --analysis [percent]  frequencies of numbers and stars (as percentages with\n"
         "                    percent) and pairs of stars\n"
         "  --report R        summary, eliminated or analysis report in the program directory\n"
         "  --backtest        plays the reduced bets in the past draws\n"
         "  --last N          only the newest N draws (with --backtest)\n"
         "  --send            sends the reduced bets to the portal\n"
         "  --yes             answers Yes to the questions without asking\n"
         "  --bet-group G=F   loads group G (1..5) of filter 11 from a .txt or .xml file\n"
         "  --save-bet-group G=F  saves group G of filter 11 as an XML group file (F.xml)\n"
         "  --ratings S=F     loads rating set S (1..10) of filter 12 from a percentages file\n"
         "  --save-ratings S=F    saves rating set S of filter 12 as a percentages file (F.txt)\n"
         "  --json            result as one JSON object\n"
         "\n"
         "Saved names: as in the windows, an extension of up to 5 characters is replaced by the\n"
         "file's own (base.txt -> base.xml, base -> base.xml, base.backup -> base.backup.xml);\n"
         "--out writes the name as given; --pdf and --csv give .pdf and .csv. Two outputs into\n"
         "one file (or both to standard output) are refused with exit code 2.\n"
         "Questions (more than two stars on import, more than 5,000 bets to send, a PDF of\n"
         "more than 100,000 bets): on a terminal they are answered there (No by default);\n"
         "without a terminal only --yes answers them, otherwise the command stops with the\n"
         "question and exit code 3. All are asked before any file is written.\n";
}

}  // namespace kombira::cli
