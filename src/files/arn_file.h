#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/bet_matrix.h"
#include "core/progress.h"
#include "core/universe.h"
#include "files/arn_cipher.h"
#include "files/file_result.h"
#include "platform/prompter.h"
#include "workflow/base_import.h"
#include "workflow/bets_file.h"
#include "workflow/calculation_ui.h"
#include "workflow/working_state.h"

namespace kombira::files {

// Default of the settings entry that holds the eight-letter word of the ARN key. Writing and
// reading must use the same word; it is never shown or logged.
inline constexpr char kDefaultArnKeyWord[] = "KOMBIMAX";
inline constexpr char kArnGameName[] = "euromillones";

// The key of a user's ARN files: the key word followed by the receptor code.
std::string ArnKey(const std::string& key_word, const std::string& receptor_code);

// Enciphers the first `count` bets of `bets` (7 cells) with the game name and writes them to
// `path` as one line of upper-case hexadecimal and CR LF, in pieces through a temporary file so
// that a failure leaves any earlier file as it was and no size of system is held in memory.
// The message of a failure is "ERROR AL GUARDAR EL FICHERO (description)".
FileResult WriteArnFile(const std::string& key, const std::string& path,
                        const core::BetMatrix& bets, const std::string& game, int32_t count,
                        core::Progress& progress, core::UiLanguage language);

// The text WriteArnFile would write, without its line end, for a freshly drawn number; empty on
// failure, with the description in `description` when given.
std::string ArnFileText(const std::string& key, const core::BetMatrix& bets,
                        const std::string& game, int32_t count, core::UiLanguage language,
                        std::string* description = nullptr);

// The hexadecimal text of a file written with the number `r` (1000..9997) drawn beforehand;
// empty when a bet cannot be written or an enciphered field would contain the field separator.
// On failure `description` says why.
std::string BuildArnHex(const std::string& key, int r, const core::BetMatrix& bets,
                        const std::string& game, int32_t count, core::Progress& progress,
                        core::UiLanguage language, std::string& description);

// Reads an ARN file into `store` (7 cells) and `tallies`, with the contract of the plain-text
// reader: its own messages, progress every 8,000 bets, 0 on failure with nothing kept. The file
// is read in pieces and no further than the import limit; only a regular file is opened.
int32_t ReadArnFile(const std::string& key, const std::string& path, core::BetMatrix& store,
                    core::Tallies& tallies, const workflow::BetsReadUi& ui);
// The same over the bytes of a file already in memory.
int32_t ReadArnText(const std::string& key, std::string_view bytes, core::BetMatrix& store,
                    core::Tallies& tallies, const workflow::BetsReadUi& ui);

// ReadArnFile bound to a key, for the base import.
workflow::BetsReader ArnBetsReader(const std::string& key);

// The base import with ARN files read under the user's key (key word and receptor code).
workflow::ImportResult ImportBaseWithArn(workflow::WorkingState& state, workflow::CalculationUi& ui,
                                         const std::string& path, const std::string& key_word,
                                         core::Progress& progress = core::NoProgress());
// Its reading step alone: nothing of the state changes.
workflow::ImportedFile ReadImportedFileWithArn(workflow::WorkingState& state,
                                               workflow::CalculationUi& ui, const std::string& path,
                                               const std::string& key_word,
                                               core::Progress& progress = core::NoProgress());

// Writes the reduced system of the last calculation to `path` as an ARN file (no dialog, the
// path as given), under the key word and the state's receptor code.
FileResult WriteReducedSystemArn(const workflow::WorkingState& state, const std::string& path,
                                 const std::string& key_word,
                                 core::Progress& progress = core::NoProgress());

enum class SaveOutcome { Saved, NoBets, Cancelled, Failed };

// "Guardar en formato .ARN": asks for the path (proposing the base name with ".ARN"), forces the
// ".ARN" extension and writes the reduced system. `base_name` is the text of the base-name box.
// `set_busy` holds the main window during the write (menus and images disabled, wait panel with
// its progress bar shown), which reports the bets written of all to `progress`.
SaveOutcome SaveArnFile(const workflow::WorkingState& state, platform::Prompter& prompter,
                        const std::string& key_word, const std::string& base_name,
                        const std::function<void(bool busy)>& set_busy,
                        core::Progress& progress = core::NoProgress());

}  // namespace kombira::files
