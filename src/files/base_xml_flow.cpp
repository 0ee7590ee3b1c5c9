// Opening, saving and starting a base from the main window, and the same without dialogs.
#include <QByteArray>
#include <QDomDocument>
#include <array>
#include <string>
#include <vector>

#include "core/message_catalog.h"
#include "files/base_xml.h"
#include "files/file_writer.h"
#include "files/group_file.h"
#include "filters/filter_set.h"
#include "workflow/counts.h"

namespace kombira::files {

namespace {

using core::Tr;

std::vector<platform::FileFilter> BaseFileFilters(core::UiLanguage lang) {
  return {{Tr(lang, "Fichero BASE (*.XML)", "Base File (*.XML)"), "*.XML"},
          {Tr(lang, "Todos los archivos (*.*)", "All Files (*.*)"), "*.*"}};
}

std::size_t LastSeparator(const std::string& path) { return path.find_last_of("/\\"); }

}  // namespace

std::string FileNameOf(const std::string& path) {
  const std::size_t cut = LastSeparator(path);
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string BaseXmlSavePath(const std::string& chosen_path) {
  return ReplaceShortExtension(chosen_path, ".xml");
}

std::string BaseFromAsciiWarning(const BaseFileState& base, core::UiLanguage language) {
  if (!base.from_ascii) return {};
  return core::Message(core::MessageId::kBaseFromAsciiFile, language) + " (" +
         base.from_ascii_path + ")\r\n" +
         core::Message(core::MessageId::kImportAsciiAgain, language);
}

FileResult SaveBaseFile(const std::string& path, workflow::WorkingState& state,
                        BaseFileState& base) {
  FileResult result;
  result.path = path;
  const std::string text = BuildBaseXml(state, base);
  // The document is checked by the same reader an open uses before anything is written.
  QDomDocument check;
  QString parse_error;
  if (!check.setContent(QByteArray::fromStdString(text), &parse_error)) {
    result.message = Tr(state.ui_language, "el documento no es válido: ", "invalid document: ") +
                     parse_error.toStdString();
    return result;
  }
  // Our own text is written rather than the parsed tree, whose attribute order is not kept.
  const FileResult written = WriteWholeFile(path, text, state.ui_language);
  if (!written.ok) return written;
  base.name = FileNameOf(path);
  base.path = path;
  state.base_saved = true;
  result.ok = true;
  return result;
}

bool SaveBaseXml(workflow::WorkingState& state, BaseFileState& base, platform::Prompter& prompter) {
  const core::UiLanguage lang = state.ui_language;
  const std::optional<std::string> chosen = prompter.AskSaveFile(
      Tr(lang, "Guardar una BASE de KOMBIRAMAX en XML", "Save XML file"),
      base.name.empty() ? std::string(kUnsavedBaseName) : base.name, BaseFileFilters(lang));
  if (!chosen) return false;
  if (chosen->empty() || !SaveBaseFile(BaseXmlSavePath(*chosen), state, base).ok) {
    prompter.ShowMessage(kBoxTitle, core::Message(core::MessageId::kSaveFailed, lang),
                         platform::MessageIcon::Error);
    return false;
  }
  return true;
}

namespace {

// The open after the unsaved-base question: loads the file and reports what it could not read.
bool LoadOpenedBase(const std::string& path, workflow::WorkingState& state, BaseFileState& base,
                    platform::Prompter& prompter) {
  const bool previous_saved = state.base_saved;
  const core::UiLanguage lang = state.ui_language;
  // What a file that cannot be read or parsed at all must leave as it was.
  const filters::FilterSet filters = state.filters;
  const std::array<int32_t, filters::kFilterCount> eliminated = state.eliminated_by_filter;
  const BaseFileState previous = base;
  const workflow::BaseMode mode = state.base_mode;
  const std::array<bool, 51> numbers = state.number_selected;
  const std::array<bool, 13> stars = state.star_selected;
  // An opened base is shown as the file has it, whatever the source of the base in use: the
  // numbers of an imported file do not stay on the grid.
  if (mode == workflow::BaseMode::FromFile) {
    state.number_selected.fill(false);
    state.star_selected.fill(false);
  }
  state.base_mode = workflow::BaseMode::FromZero;
  LoadBaseFile(path, state, base);
  if (base.unreadable) {
    const std::string errors = base.load_errors;
    state.filters = filters;
    state.eliminated_by_filter = eliminated;
    state.base_mode = mode;
    state.number_selected = numbers;
    state.star_selected = stars;
    state.base_saved = previous_saved;
    base = previous;
    prompter.ShowMessage(
        kBoxTitle, core::Message(core::MessageId::kBaseOpenErrors, lang) + "\r\n\r\n" + errors,
        platform::MessageIcon::Error);
    return false;
  }
  if (mode == workflow::BaseMode::FromFile) {
    // The imported bets are no longer the base.
    state.FreeImportedBase();
    base.imported_path.clear();
  }
  if (!base.load_errors.empty()) {
    prompter.ShowMessage(
        kBoxTitle,
        core::Message(core::MessageId::kBaseOpenErrors, lang) + "\r\n\r\n" + base.load_errors,
        platform::MessageIcon::Error);
  }
  if (base.from_ascii) {
    prompter.ShowMessage(kBoxTitle, BaseFromAsciiWarning(base, lang),
                         platform::MessageIcon::Warning);
  }
  state.base_saved = true;
  return true;
}

// The question before an open replaces an unsaved base; true to go on.
bool MayReplaceBase(const workflow::WorkingState& state, platform::Prompter& prompter) {
  return state.base_saved ||
         prompter.AskYesNo(kBoxTitle,
                           core::Message(core::MessageId::kUnsavedBaseContinue, state.ui_language));
}

}  // namespace

bool OpenBaseXml(workflow::WorkingState& state, BaseFileState& base, platform::Prompter& prompter) {
  const core::UiLanguage lang = state.ui_language;
  if (!MayReplaceBase(state, prompter)) return false;
  const std::optional<std::string> path = prompter.AskOpenFile(
      Tr(lang, "Abrir una BASE de KOMBIRAMAX en XML", "Open XML file"), BaseFileFilters(lang));
  if (!path) return false;
  return LoadOpenedBase(*path, state, base, prompter);
}

bool OpenBaseXmlFile(const std::string& path, workflow::WorkingState& state, BaseFileState& base,
                     platform::Prompter& prompter) {
  return MayReplaceBase(state, prompter) && LoadOpenedBase(path, state, base, prompter);
}

bool NewBase(workflow::WorkingState& state, BaseFileState& base, platform::Prompter& prompter) {
  if (!state.base_saved &&
      !prompter.AskYesNo(kBoxTitle,
                         core::Message(core::MessageId::kUnsavedBaseNew, state.ui_language)))
    return false;
  state.number_selected.fill(false);
  state.star_selected.fill(false);
  workflow::RefreshInitialCounts(state);
  filters::ResetFilterSet(state.filters);
  filters::DeactivateAllFilters(state.filters);
  state.eliminated_by_filter.fill(0);
  base.name = kUnsavedBaseName;
  base.path.clear();
  base.imported_path.clear();
  state.base_saved = true;
  return true;
}

bool ConfirmLeave(const workflow::WorkingState& state, platform::Prompter& prompter) {
  return state.base_saved ||
         prompter.AskYesNo(kBoxTitle,
                           core::Message(core::MessageId::kUnsavedBaseExit, state.ui_language));
}

}  // namespace kombira::files
