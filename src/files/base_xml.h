#pragma once

#include <QDateTime>
#include <string>
#include <vector>

#include "core/universe.h"
#include "files/file_result.h"
#include "filters/filter_set.h"
#include "platform/prompter.h"
#include "workflow/working_state.h"

class QByteArray;
class QDomElement;

namespace kombira::files {

inline constexpr char kUnsavedBaseName[] = "Sin guardar.xml";
inline constexpr char kProgramName[] = "KOMBIRAMAX";
inline constexpr char kBoxTitle[] = "KOMBIRA";

// What the main window shows about the base file, beside the working state.
struct BaseFileState {
  std::string name = kUnsavedBaseName;  // the base-name box: file name only
  std::string path;                     // its tool tip: full path, empty until saved or opened
  // Full path of the bets file the base was imported from (the tool tip of the imported file
  // box); empty when there is none. Written to the base as BaseASCII.
  std::string imported_path;
  // The last open: one "LABEL : text" line, ended by CR LF, per failed section.
  std::string load_errors;
  // The last open named an imported bets file while the grid was the source of the base; the
  // user is told to import it again.
  bool from_ascii = false;
  std::string from_ascii_path;
  // The last open could not read the file or parse its document at all.
  bool unreadable = false;
};

// The document text of the whole set-up: selection, winning draw, imported file, every filter's
// settings and activation, reduction options. One element per line, CR LF line ends, no XML
// declaration, UTF-8. `written_at` fills the date and time of writing.
std::string BuildBaseXml(const workflow::WorkingState& state, const BaseFileState& base,
                         const QDateTime& written_at = QDateTime::currentDateTime());

// Appends "label : text" and CR LF to `load_errors` when `text` is not empty.
void AddLoadError(std::string& load_errors, const std::string& label, const std::string& text);

// Applies a Filtros element to the filter set: activation flags and settings of every known
// filter, failures collected into `load_errors` (one line per filter at most, one per unknown
// filter name), each naming `file` and its line when the file is known. Flags are only set here,
// never cleared: the caller resets the set first.
void ReadFilterSettings(const QDomElement& filtros, filters::FilterSet& filters,
                        core::UiLanguage language, std::string& load_errors,
                        const std::string& file = {});

// Applies a base document to the state as an open does after its dialog: clears the load errors
// and the imported-file warning, resets the filter settings (activation flags stay), zeroes the
// eliminated counts, then reads every section it knows. Returns false when the document is not
// well-formed (then nothing is applied and the "FICHERO" line is added).
bool ReadBaseXml(const QByteArray& document, workflow::WorkingState& state, BaseFileState& base);

// Opens a base file without asking anything (for scripts and the command-line tool): the name
// box and path take the file, the document is applied as ReadBaseXml does, and the base counts
// as saved. Returns the load error lines (without line ends); empty when all went well.
std::vector<std::string> LoadBaseFile(const std::string& path, workflow::WorkingState& state,
                                      BaseFileState& base);

// The lines of `base.load_errors`, without their line ends.
std::vector<std::string> BaseLoadErrorLines(const BaseFileState& base);

// Writes the base to exactly `path` (through a temporary file, so a failed save leaves an
// earlier file intact). On success the name box, its path and BaseSaved follow the new file.
FileResult SaveBaseFile(const std::string& path, workflow::WorkingState& state,
                        BaseFileState& base);

// The saved name for a path chosen in the dialog: an extension of at most five characters is
// dropped, then ".xml" is added (base.txt -> base.xml, base.backup -> base.backup.xml).
std::string BaseXmlSavePath(const std::string& chosen_path);

// The warning of an open whose base names the bets file it was imported from (message 59 with the
// path, then message 60 on a new line); empty when the last open named none.
std::string BaseFromAsciiWarning(const BaseFileState& base, core::UiLanguage language);

// The name shown for a path: the text after its last "/" or "\".
std::string FileNameOf(const std::string& path);

// The menu and button flows of the main window. Each returns true when it changed the state,
// so that the window shows it again (grids, option controls, filter boxes, eliminated labels
// as "-", the base-name box). An open always leaves a base built from the grid (an imported
// base is left); a file that cannot be read or parsed changes nothing and is reported.
bool OpenBaseXml(workflow::WorkingState& state, BaseFileState& base, platform::Prompter& prompter);
// The same open for a file named by the desktop (command line, a dropped file): the unsaved-base
// question, then the file without a dialog.
bool OpenBaseXmlFile(const std::string& path, workflow::WorkingState& state, BaseFileState& base,
                     platform::Prompter& prompter);
bool SaveBaseXml(workflow::WorkingState& state, BaseFileState& base, platform::Prompter& prompter);
// New base: asks first when unsaved, then clears the grids, the filters (settings and flags),
// the eliminated counts and the file names. The base mode, imported base and reduction options
// stay.
bool NewBase(workflow::WorkingState& state, BaseFileState& base, platform::Prompter& prompter);
// Leaving the program: true when it may close (saved, or the user said yes).
bool ConfirmLeave(const workflow::WorkingState& state, platform::Prompter& prompter);

}  // namespace kombira::files
