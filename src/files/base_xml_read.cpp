// Reading a base document back into the working state. Every failure is collected, never thrown:
// a section that fails keeps what it read before and after the failing item.
#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "core/message_catalog.h"
#include "files/base_xml.h"
#include "files/base_xml_values.h"
#include "platform/input_guard.h"
#include "reduction/reduction_options.h"
#include "workflow/counts.h"

namespace kombira::files {

namespace {

using core::Tr;
using core::UiLanguage;
using detail::Attribute;
using detail::ForEachChild;
using detail::kWholeLimit;
using detail::NameIs;
using detail::ParseWhole;
using detail::Quoted;
using detail::ReadAttributeValue;
using detail::ReadListAttribute;
using detail::ReadSingle;
using detail::Section;

void ReadCombination(const QDomElement& section_element, workflow::WorkingState& state,
                     const std::string& file, std::string& load_errors) {
  const UiLanguage lang = state.ui_language;
  Section section(lang, file);
  state.number_selected.fill(false);
  state.star_selected.fill(false);
  ForEachChild(section_element, [&](const QDomElement& e) {
    // The grid cannot show anything else: such values are skipped, and the user is told.
    const auto select = [&](const char* attribute, int last, auto& selected) {
      ReadListAttribute(e, attribute, -kWholeLimit, kWholeLimit, section, [&](int, int64_t v) {
        if (v >= 1 && v <= last) {
          selected[static_cast<std::size_t>(v)] = true;
        } else {
          section.Fail(Tr(lang, "el valor ", "value ") + std::to_string(v) +
                       Tr(lang, " está fuera del intervalo 1-", " is outside 1-") +
                       std::to_string(last));
        }
      });
    };
    if (NameIs(e, "BASE_NUMEROS")) select("numeros", core::kMaxNumber, state.number_selected);
    if (NameIs(e, "BASE_ESTRELLAS")) select("estrellas", core::kMaxStar, state.star_selected);
  });
  workflow::RefreshInitialCounts(state);
  section.Close(load_errors, Tr(lang, "NUMEROS", "NUMBERS"));
}

void ReadWinningDraw(const QDomElement& e, workflow::WorkingState& state, const std::string& file,
                     std::string& load_errors) {
  const UiLanguage lang = state.ui_language;
  const std::string label = Tr(lang, "COMBINACION GANADORA", "WINNING NUMBERS");
  Section section(lang, file);
  ReadListAttribute(e, "valor", -kWholeLimit, kWholeLimit, section, [&](int index, int64_t value) {
    if (index > core::kCellsPerBet) {
      section.Fail(Tr(lang, "hay más de 7 valores", "more than 7 values"));
      return;
    }
    // 0 marks an empty place; the checker indexes its tables by these values.
    const int last = index <= core::kNumbersPerBet ? core::kMaxNumber : core::kMaxStar;
    if (index > core::kNumbersPerBet && value > last) {
      state.winning_draw[static_cast<std::size_t>(index - 1)] = 0;
      AddLoadError(load_errors, label,
                   Tr(lang, "ESTRELLAS MAYORES DE 12", "STARS > 12") + section.Where());
      return;
    }
    if (value < 0 || value > last) {
      section.Fail(Tr(lang, "el valor ", "value ") + std::to_string(value) +
                   Tr(lang, " está fuera del intervalo 0-", " is outside 0-") +
                   std::to_string(last));
      return;
    }
    state.winning_draw[static_cast<std::size_t>(index - 1)] = static_cast<uint8_t>(value);
  });
  section.Close(load_errors, label);
}

bool IsDigitText(const QString& text, qsizetype max_length) {
  if (text.size() > max_length) return false;
  for (const QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

void ReadReduction(const QDomElement& reduccion, workflow::WorkingState& state,
                   const std::string& file, std::string& load_errors) {
  const UiLanguage lang = state.ui_language;
  const std::string label = Tr(lang, "REDUCCION", "COVER");
  reduction::ReductionOptions& r = state.reduction;
  const bool from_zero = state.base_mode == workflow::BaseMode::FromZero;
  r.compact_seconds = 0;  // written only when on, so a base without it has it off
  r.compact_seed.reset();
  r.keep_imported_stars = false;  // written only when on
  // The reactions of the main window's controls: type and star mode change the counts.
  const auto refresh_counts = [&] {
    if (from_zero) {
      workflow::RefreshInitialCounts(state);
    } else {
      workflow::RefreshTotals(state);
    }
  };
  const auto read_text = [&](const QDomElement& e, std::string& target, qsizetype max_length,
                             Section& section) {
    const std::optional<QString> text = Attribute(e, "valor", section);
    if (!text) return;
    if (!IsDigitText(*text, max_length)) {
      section.Fail(Quoted(*text) + Tr(lang, " no es un número válido", " is not a valid number"));
      return;
    }
    target = text->toStdString();
  };
  ForEachChild(reduccion, [&](const QDomElement& e) {
    Section section(lang, file);
    if (NameIs(e, "TIPO")) {
      ReadSingle(e, r.reduction_type, reduction::kTypeKeepFirst, reduction::kTypeTwoOfFive,
                 section);
      refresh_counts();
    } else if (NameIs(e, "METODO")) {
      ReadSingle(e, r.reduction_method, reduction::kMethodFast, reduction::kMethodOptimus, section);
    } else if (NameIs(e, "PORCENTAJE")) {
      read_text(e, r.target_percent_text, 3, section);
    } else if (NameIs(e, "ACTIVARPORCENTAJE")) {
      if (const std::optional<QString> text = Attribute(e, "valor", section)) {
        if (ParseWhole(*text) == 1) {
          r.target_mode = reduction::TargetMode::Percentage;
          r.exact_count = false;  // its box is only enabled for a number of bets
        } else {
          r.target_mode = reduction::TargetMode::BetCount;
        }
      }
    } else if (NameIs(e, "NUAPUESTAS")) {
      read_text(e, r.requested_bets_text, 7, section);
    } else if (NameIs(e, "ACTIVARCICLOS")) {
      ReadSingle(e, r.cycles_on, 0, 1, section);
    } else if (NameIs(e, "ALEATORIO")) {
      ReadSingle(e, r.random_on, 0, 1, section);
    } else if (NameIs(e, "ESTRELLAS")) {
      if (from_zero) {
        ReadSingle(e, r.star_mode, reduction::kStarsAllPairs, reduction::kStarsSequential, section);
      } else {
        r.star_mode = reduction::kStarsSequential;  // imported bases join stars in sequence
      }
      refresh_counts();
    } else if (NameIs(e, "APUESTASEXACTAS")) {
      bool exact = false;
      ReadSingle(e, exact, 0, 1, section);
      r.exact_count = exact && r.target_mode == reduction::TargetMode::BetCount;
    } else if (NameIs(e, "MANTENERESTRELLAS")) {
      ReadSingle(e, r.keep_imported_stars, 0, 1, section);
    } else if (NameIs(e, "COMPACTAR")) {
      ReadSingle(e, r.compact_seconds, 0, reduction::kMaxCompactSeconds, section);
      if (e.hasAttribute(QStringLiteral("semilla"))) {
        if (const std::optional<int> seed =
                ReadAttributeValue(e, "semilla", 0, std::numeric_limits<int32_t>::max(), section)) {
          r.compact_seed = static_cast<uint64_t>(*seed);
        }
      }
    } else {
      return;
    }
    section.Close(load_errors, label);
  });
}

}  // namespace

void AddLoadError(std::string& load_errors, const std::string& label, const std::string& text) {
  if (text.empty()) return;
  load_errors += label + " : " + text + "\r\n";
}

bool ReadBaseXml(const QByteArray& document, workflow::WorkingState& state, BaseFileState& base) {
  const UiLanguage lang = state.ui_language;
  base.load_errors.clear();
  base.from_ascii = false;
  base.from_ascii_path.clear();
  base.unreadable = false;
  filters::ResetFilterSet(state.filters);
  state.eliminated_by_filter.fill(0);

  const std::string file_label = Tr(lang, "FICHERO", "FILE");
  // Size, depth and entities are checked by a stream reader before any tree is built.
  QDomDocument dom;
  std::string problem;
  if (!platform::CheckXml(document, platform::kBaseXmlLimits, lang, problem) ||
      !dom.setContent(document)) {
    // A base opened from a file names it, as every other reader does.
    if (problem.empty() && !base.path.empty())
      problem = Tr(lang, "el documento no es válido", "invalid document");
    if (!base.path.empty()) problem = platform::FileReason(base.path, problem);
    AddLoadError(base.load_errors, file_label,
                 core::Message(core::MessageId::kOpenFailed, lang) +
                     (problem.empty() ? "" : " (" + problem + ")"));
    base.unreadable = true;
    return false;
  }

  const bool from_zero = state.base_mode == workflow::BaseMode::FromZero;
  bool any_section = false;
  ForEachChild(dom, [&](const QDomElement& top) {
    ForEachChild(top, [&](const QDomElement& middle) {
      ForEachChild(middle, [&](const QDomElement& e) {
        if (NameIs(e, "COMBINACION")) {
          any_section = true;
          if (from_zero) ReadCombination(e, state, base.path, base.load_errors);
        } else if (NameIs(e, "COMBINACIONGANADORA")) {
          any_section = true;
          ReadWinningDraw(e, state, base.path, base.load_errors);
        } else if (NameIs(e, "BASEASCII")) {
          any_section = true;
          if (!from_zero) return;
          Section section(lang, base.path);
          if (const std::optional<QString> path = Attribute(e, "valor", section)) {
            if (!path->isEmpty()) {
              base.from_ascii = true;
              base.from_ascii_path = path->toStdString();
            }
          }
          section.Close(base.load_errors, "BASE ASCII");
        } else if (NameIs(e, "REDUCCION")) {
          any_section = true;
          ReadReduction(e, state, base.path, base.load_errors);
        } else if (NameIs(e, "FILTROS")) {
          any_section = true;
          ReadFilterSettings(e, state.filters, lang, base.load_errors, base.path);
        }
      });
    });
  });
  // Well-formed but not a base: nothing was set, which the user must not mistake for an open.
  if (!any_section) {
    const QDomElement root = dom.documentElement();
    std::string reason = platform::AtLine(
        Tr(lang, "no es una base: <", "not a base: <") + root.tagName().toStdString() +
            Tr(lang, "> no tiene ninguna sección de una base", "> holds no section of a base"),
        root.lineNumber(), lang);
    if (!base.path.empty()) reason = platform::FileReason(base.path, reason);
    AddLoadError(base.load_errors, file_label,
                 core::Message(core::MessageId::kOpenFailed, lang) + " (" + reason + ")");
  }
  return true;
}

std::vector<std::string> LoadBaseFile(const std::string& path, workflow::WorkingState& state,
                                      BaseFileState& base) {
  base.name = FileNameOf(path);
  base.path = path;
  QByteArray document;
  std::string reason;
  if (platform::ReadRegularFile(path, platform::kBaseXmlLimits.max_bytes, document,
                                state.ui_language, reason)) {
    ReadBaseXml(document, state, base);
  } else {
    // The same as a document that does not parse: the open has still taken effect.
    ReadBaseXml(QByteArray(), state, base);
    base.load_errors.clear();
    AddLoadError(
        base.load_errors, Tr(state.ui_language, "FICHERO", "FILE"),
        core::Message(core::MessageId::kOpenFailed, state.ui_language) + " (" + reason + ")");
  }
  state.base_saved = true;
  return BaseLoadErrorLines(base);
}

std::vector<std::string> BaseLoadErrorLines(const BaseFileState& base) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < base.load_errors.size()) {
    std::size_t end = base.load_errors.find("\r\n", start);
    if (end == std::string::npos) end = base.load_errors.size();
    lines.push_back(base.load_errors.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace kombira::files
