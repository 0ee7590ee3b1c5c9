#include "files/group_file.h"

#include <QDate>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QLocale>
#include <QTime>
#include <charconv>
#include <cstdio>
#include <limits>
#include <new>
#include <optional>
#include <vector>

#include "core/message_catalog.h"
#include "files/file_writer.h"
#include "platform/input_guard.h"
#include "workflow/bets_file.h"

namespace kombira::files {

namespace {

using core::Tr;

// Two characters that are both digits; anything else ("1 ", " 2", "AB") is not a value.
std::optional<uint8_t> PairValue(std::string_view text, std::size_t at) {
  if (text.size() < at + 2) return std::nullopt;
  const char high = text[at];
  const char low = text[at + 1];
  if (high < '0' || high > '9' || low < '0' || low > '9') return std::nullopt;
  return static_cast<uint8_t>((high - '0') * 10 + (low - '0'));
}

std::optional<filters::LoadedBet> PairsBet(std::string_view text) {
  filters::LoadedBet bet{};
  for (std::size_t f = 0; f < bet.size(); ++f) {
    const std::optional<uint8_t> value = PairValue(text, 2 * f);
    if (!value) return std::nullopt;
    bet[f] = *value;
  }
  return bet;
}

// A whole number as an attribute holds it, blanks around allowed.
std::optional<int64_t> WholeNumber(const QString& text) {
  const std::string trimmed = text.trimmed().toStdString();
  int64_t value = 0;
  const char* first = trimmed.data();
  const char* last = first + trimmed.size();
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  if (first == last || error != std::errc() || end != last) return std::nullopt;
  return value;
}

// A text group file holds at most 12,000 lines of a few characters.
constexpr qint64 kMaxGroupTextBytes = 16 * 1024 * 1024;

QString Upper(const QString& name) { return name.toUpper(); }

// The file name without its folder (after the last "\" or "/").
std::string NameWithoutFolder(const std::string& path) {
  const std::size_t folder = path.find_last_of("\\/");
  return folder == std::string::npos ? path : path.substr(folder + 1);
}

// A failure while reading a group file, with its description and the line of its element.
struct GroupFileError {
  std::string description;
  int line = 0;
};

int64_t RequireNumber(const QDomElement& element, const char* attribute, int64_t low, int64_t high,
                      core::UiLanguage language) {
  const std::optional<int64_t> value = WholeNumber(element.attribute(attribute));
  if (!value || *value < low || *value > high) {
    throw GroupFileError{Tr(language, "valor no válido en ", "value not valid in ") +
                             element.tagName().toStdString() + " " + attribute + "=\"" +
                             element.attribute(attribute).left(20).toStdString() + "\"",
                         element.lineNumber()};
  }
  return *value;
}

// Reads the children of a `grupo` element into the group.
void ReadGroupElement(const QDomElement& grupo, filters::BetGroup& group,
                      core::UiLanguage language) {
  int64_t declared = 0;
  int32_t highest = 0;
  constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
  constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
  for (QDomElement child = grupo.firstChildElement(); !child.isNull();
       child = child.nextSiblingElement()) {
    const QString name = Upper(child.tagName());
    if (name == "NOMBREFICHEROGRUPOSDEAPUESTAS") {
      group.file_name = child.attribute("valor").toStdString();
    } else if (name == "NUMEROCOLUMNASTOTALESGRUPOSDEAPUESTAS") {
      declared = RequireNumber(child, "valor", 0, kInt32Max, language);
    } else if (name == "ACIERTOSMINIMOGRUPOSDEAPUESTAS") {
      group.hits_minimum =
          static_cast<int32_t>(RequireNumber(child, "valor", kInt32Min, kInt32Max, language));
    } else if (name == "ACIERTOSMAXIMOGRUPOSDEAPUESTAS") {
      group.hits_maximum =
          static_cast<int32_t>(RequireNumber(child, "valor", kInt32Min, kInt32Max, language));
    } else if (name == "APUESTAS") {
      for (QDomElement bet = child.firstChildElement(); !bet.isNull();
           bet = bet.nextSiblingElement()) {
        if (Upper(bet.tagName()) != "APUESTA") continue;
        // No slot beyond the group's 12,000 may be written.
        const auto n =
            static_cast<int32_t>(RequireNumber(bet, "n", 1, filters::kMaxBetsPerGroup, language));
        const std::string valor = bet.attribute("valor").toStdString();
        const std::optional<filters::LoadedBet> values = PairsBet(valor);
        if (!values) {
          throw GroupFileError{Tr(language, "la apuesta ", "the ticket ") + std::to_string(n) +
                                   Tr(language, " no es válida", " is not valid"),
                               bet.lineNumber()};
        }
        filters::BetHitRange range;
        const QStringList parts = bet.attribute("aciertos").split('-');
        if (parts.size() == 2) {
          const std::optional<int64_t> low = WholeNumber(parts[0]);
          const std::optional<int64_t> high = WholeNumber(parts[1]);
          if (!low || !high || *low < 0 || *low > 255 || *high < 0 || *high > 255) {
            throw GroupFileError{
                Tr(language, "los aciertos de la apuesta ", "the successes of the ticket ") +
                    std::to_string(n) + Tr(language, " no son válidos", " are not valid"),
                bet.lineNumber()};
          }
          range.minimum = static_cast<uint8_t>(*low);
          range.maximum = static_cast<uint8_t>(*high);
        }
        group.bets[static_cast<std::size_t>(n - 1)] = *values;
        group.hits[static_cast<std::size_t>(n - 1)] = range;
        if (n > highest) highest = n;
      }
    }
  }
  // The count never reaches past the bets the file holds.
  group.bet_count = static_cast<int32_t>(declared < highest ? declared : highest);
}

// An open that failed: message 30, then the file (when known) and the reason.
FileResult OpenFailure(const std::string& path, const std::string& reason,
                       core::UiLanguage language) {
  FileResult result;
  result.path = path;
  result.reason = path.empty() ? reason : platform::FileReason(path, reason);
  result.message =
      core::Message(core::MessageId::kOpenFailed, language) + " (" + result.reason + ")";
  return result;
}

}  // namespace

std::string ReplaceShortExtension(const std::string& path, const std::string& extension) {
  const std::size_t folder = path.find_last_of("\\/");
  const std::size_t name_start = folder == std::string::npos ? 0 : folder + 1;
  const std::size_t dot = path.rfind('.');
  std::string stem = path;
  if (dot != std::string::npos && dot >= name_start && path.size() - dot - 1 <= 5) {
    stem = path.substr(0, dot);
  }
  return stem + extension;
}

void ClearBetGroup(filters::BetGroup& group) {
  group.file_name.clear();
  group.bet_count = 0;
  group.hits_minimum = 0;
  group.hits_maximum = 0;
  group.bets.assign(filters::kMaxBetsPerGroup, filters::LoadedBet{});
  group.hits.assign(filters::kMaxBetsPerGroup, filters::BetHitRange{});
}

std::string GroupLoadedText(int32_t count, core::UiLanguage language) {
  return Tr(language, "Se han cargado ", "Loaded ") + std::to_string(count) +
         Tr(language, " Apuestas (máximo ", " Tickets (max. ") +
         std::to_string(filters::kMaxBetsPerGroup) + ")";
}

FileResult LoadBetGroupText(const std::string& path, filters::BetGroup& group,
                            core::UiLanguage language) {
  FileResult result;
  QByteArray bytes;
  std::string error;
  std::vector<filters::LoadedBet> bets;
  bool readable = platform::ReadRegularFile(path, kMaxGroupTextBytes, bytes, language, error);
  if (readable) {
    std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // An editor's byte order mark is not part of the first bet.
    text = workflow::WithoutByteOrderMark(text);
    // CR LF, LF and CR all end a line, as in the bets files; blank lines hold no bet. What
    // follows the group's last place is not read.
    for (std::size_t n = 1;
         !text.empty() && bets.size() < static_cast<std::size_t>(filters::kMaxBetsPerGroup); ++n) {
      const std::size_t end = text.find_first_of("\r\n");
      const std::string_view line = text.substr(0, end);
      text.remove_prefix(end == std::string_view::npos   ? text.size()
                         : text.substr(end, 2) == "\r\n" ? end + 2
                                                         : end + 1);
      if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
      const std::optional<filters::LoadedBet> bet = PairsBet(line);
      if (!bet) {
        error = platform::FileReason(
            path, platform::AtLine(Tr(language, "no es una apuesta válida", "not a valid ticket"),
                                   static_cast<qint64>(n), language));
        readable = false;
        break;
      }
      bets.push_back(*bet);
    }
  }
  if (!readable) {
    group.bet_count = 0;
    group.file_name.clear();
    result.message = core::Message(core::MessageId::kSomeBetsNotLoaded, language);
    if (!error.empty()) result.message += " (" + error + ")";
    result.reason = error;
    result.icon = platform::MessageIcon::Error;
    return result;
  }
  const auto count = static_cast<int32_t>(bets.size());
  for (int32_t k = 0; k < count; ++k)
    group.bets[static_cast<std::size_t>(k)] = bets[static_cast<std::size_t>(k)];
  group.hits.assign(filters::kMaxBetsPerGroup, filters::BetHitRange{});
  group.bet_count = count;
  group.hits_minimum = 0;
  group.hits_maximum = count;
  group.file_name = NameWithoutFolder(path);
  result.ok = true;
  result.message = GroupLoadedText(count, language);
  result.icon = platform::MessageIcon::Warning;
  return result;
}

FileResult SaveBetGroupXml(const std::string& chosen_path, const filters::BetGroup& group,
                           int group_number, const std::string& shown_file_name, bool filter_active,
                           core::UiLanguage language) {
  FileResult result;
  const int32_t count = group.bet_count < 0                           ? 0
                        : group.bet_count > filters::kMaxBetsPerGroup ? filters::kMaxBetsPerGroup
                                                                      : group.bet_count;
  if (count == 0) {
    result.message = core::Message(core::MessageId::kNoFileLoaded, language);
    result.icon = platform::MessageIcon::Warning;
    return result;
  }
  result.path = ReplaceShortExtension(chosen_path, ".xml");
  try {
    QDomDocument document;
    QDomElement root = document.createElement("XML");
    document.appendChild(root);
    QDomElement base = document.createElement("BASE");
    root.appendChild(base);
    QDomElement written = document.createElement("DatosGeneracionFicheroXML");
    const QLocale locale;
    written.setAttribute("fecha", locale.toString(QDate::currentDate(), QLocale::ShortFormat));
    written.setAttribute("hora", locale.toString(QTime::currentTime(), QLocale::ShortFormat));
    base.appendChild(written);
    QDomElement program = document.createElement("Programa");
    program.setAttribute("nombre", "KOMBIRA");
    program.setAttribute("version", "5.02G");
    base.appendChild(program);
    QDomElement filtros = document.createElement("Filtros");
    base.appendChild(filtros);
    QDomElement filtro = document.createElement("Filtro");
    filtro.setAttribute("nombre", "GRUPOSDEAPUESTAS");
    filtro.setAttribute("activado", filter_active ? "1" : "0");
    filtros.appendChild(filtro);
    const QString file_name = QString::fromStdString(shown_file_name).trimmed();
    if (!file_name.isEmpty()) {
      QDomElement grupo = document.createElement("grupo");
      grupo.setAttribute("numero", group_number);
      filtro.appendChild(grupo);
      const auto value_element = [&](const char* name, const QString& value) {
        QDomElement element = document.createElement(name);
        element.setAttribute("valor", value);
        grupo.appendChild(element);
      };
      value_element("nombreFicheroGRUPOSdeAPUESTAS", file_name);
      value_element("numeroColumnasTotalesGRUPOSdeAPUESTAS", QString::number(count));
      value_element("aciertosMinimoGRUPOSdeAPUESTAS", QString::number(group.hits_minimum));
      value_element("aciertosMaximoGRUPOSdeAPUESTAS", QString::number(group.hits_maximum));
      QDomElement apuestas = document.createElement("apuestas");
      grupo.appendChild(apuestas);
      for (int32_t k = 1; k <= count; ++k) {
        const filters::LoadedBet& bet = group.bets[static_cast<std::size_t>(k - 1)];
        const filters::BetHitRange& range = group.hits[static_cast<std::size_t>(k - 1)];
        char valor[32];
        std::snprintf(valor, sizeof valor, "%02d%02d%02d%02d%02d", bet[0], bet[1], bet[2], bet[3],
                      bet[4]);
        QDomElement apuesta = document.createElement("apuesta");
        apuesta.setAttribute("n", k);
        apuesta.setAttribute("valor", valor);
        apuesta.setAttribute("aciertos",
                             QString::number(range.minimum) + "-" + QString::number(range.maximum));
        apuestas.appendChild(apuesta);
      }
    }
    const FileResult saved =
        WriteWholeFile(result.path, document.toByteArray(2).toStdString(), language);
    if (!saved.ok) {
      result.message =
          core::Message(core::MessageId::kSaveFailed, language) + " (" + saved.reason + ")";
      return result;
    }
  } catch (const std::bad_alloc&) {
    result.message = core::Message(core::MessageId::kSaveFailed, language) + " (" +
                     core::OutOfMemoryText(language) + ")";
    return result;
  }
  result.ok = true;
  return result;
}

FileResult OpenBetGroupXml(const std::string& path, filters::BetGroup& group,
                           core::UiLanguage language) {
  FileResult result;
  ClearBetGroup(group);
  QByteArray bytes;
  std::string error;
  result.path = path;
  if (!platform::ReadRegularFile(path, platform::kGroupXmlLimits.max_bytes, bytes, language,
                                 error)) {
    result.reason = error;
    result.message = core::Message(core::MessageId::kOpenFailed, language) + " (" + error + ")";
    return result;
  }
  result = ReadBetGroupDocument(bytes, group, language, path);
  return result;
}

FileResult ReadBetGroupDocument(const QByteArray& bytes, filters::BetGroup& group,
                                core::UiLanguage language, const std::string& path) {
  FileResult result;
  result.path = path;
  ClearBetGroup(group);
  std::string error;
  // Depth, size and entities are checked by a stream reader before any tree is built.
  QDomDocument document;
  if (!platform::CheckXml(bytes, platform::kGroupXmlLimits, language, error) ||
      !document.setContent(bytes)) {
    if (error.empty()) error = core::Tr(language, "el documento no es válido", "invalid document");
    return OpenFailure(path, error, language);
  }
  try {
    bool done = false;
    for (QDomNode top = document.firstChild(); !done && !top.isNull(); top = top.nextSibling()) {
      for (QDomNode middle = top.firstChild(); !done && !middle.isNull();
           middle = middle.nextSibling()) {
        for (QDomNode node = middle.firstChild(); !done && !node.isNull();
             node = node.nextSibling()) {
          if (!node.isElement() || Upper(node.nodeName()) != "FILTROS") continue;
          for (QDomElement filtro = node.firstChildElement(); !filtro.isNull();
               filtro = filtro.nextSiblingElement()) {
            if (Upper(filtro.tagName()) != "FILTRO" ||
                Upper(filtro.attribute("nombre")) != "GRUPOSDEAPUESTAS" ||
                Upper(filtro.firstChild().nodeName()) != "GRUPO") {
              continue;
            }
            ReadGroupElement(filtro.firstChild().toElement(), group, language);
            done = true;
            break;
          }
        }
      }
    }
  } catch (const GroupFileError& failure) {
    ClearBetGroup(group);
    return OpenFailure(path, platform::AtLine(failure.description, failure.line, language),
                       language);
  }
  result.ok = true;
  return result;
}

}  // namespace kombira::files
