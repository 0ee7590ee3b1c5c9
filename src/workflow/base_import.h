#pragma once

#include <cstdint>
#include <string>

#include "core/progress.h"
#include "workflow/bets_file.h"
#include "workflow/calculation_ui.h"
#include "workflow/working_state.h"

namespace kombira::workflow {

enum class ImportOutcome {
  Imported,  // the base holds the distinct combinations of the file
  NoBets,    // the reader failed or found no bet (it said so); nothing changed
  Declined,  // the user refused to go on with more than two stars
  Failed,    // an unexpected failure, reported with kImportFailed
};

struct ImportResult {
  ImportOutcome outcome = ImportOutcome::NoBets;
  int32_t bets_read = 0;  // bets in the file, repeats included
  int32_t repeated = 0;   // bets whose five numbers came earlier in the file
};

// True when the path ends with ".ARN" in any letter case.
bool IsArnPath(const std::string& path);

// A bets file read for an import, before anything of the window changes.
struct ImportedFile {
  core::BetMatrix raw;  // the file's bets in file order, repeats included
  core::Tallies tallies;
  int32_t count = 0;    // 0: the file gave no bet (the reader said why)
  bool failed = false;  // an unexpected failure, reported with kImportFailed
};

// Reads the file (with `arn_reader` for ".ARN" paths, with ImportBetsFile otherwise) with the
// window locked and its progress in the initial-count box. Changes nothing else of the state, so
// a file that cannot be imported leaves the window as it was.
ImportedFile ReadImportedFile(WorkingState& state, CalculationUi& ui, const std::string& path,
                              const BetsReader& arn_reader,
                              core::Progress& progress = core::NoProgress());

// Makes a file read by ReadImportedFile, with at least one bet, the imported base.
ImportResult ImportBaseFromFile(WorkingState& state, CalculationUi& ui, ImportedFile file,
                                core::Progress& progress = core::NoProgress());

// The base import once the user has chosen a file: reads it (with `arn_reader` for ".ARN" paths,
// with ImportBetsFile otherwise), selects every number and star of the file, drops repeated number
// combinations, keeps the rest in rank order as the imported base and shows the counts. Sets the
// base mode to FromFile. The window shows the file name itself. A file that gives no bet leaves
// the state as it was. The reader's progress (bets read) shows in the initial count for a moment;
// the sweeps yield to `progress` and set its caption.
ImportResult ImportBaseFromFile(WorkingState& state, CalculationUi& ui, const std::string& path,
                                const BetsReader& arn_reader,
                                core::Progress& progress = core::NoProgress());

// Gives each of the first `count` rows of `reduced` (7 cells, numbers of the imported base) the
// stars its numbers have in the imported base. Throws std::runtime_error, with a text in the
// state's language, for a row the base does not hold or whose bet has no two different stars.
void JoinImportedStars(const WorkingState& state, core::BetMatrix& reduced, int32_t count);

}  // namespace kombira::workflow
