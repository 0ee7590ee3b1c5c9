#include "workflow/base_import.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/binomial.h"
#include "core/message_catalog.h"
#include "workflow/busy_scope.h"
#include "workflow/counts.h"

namespace kombira::workflow {

namespace {

using core::Tr;

// The sweep and the rebuild let the window repaint every so many bets or ranks.
constexpr int32_t kSweepYieldStep = 10000;

class ImportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void ClearGrid(WorkingState& state) {
  state.number_selected.fill(false);
  state.star_selected.fill(false);
  state.selected_numbers.clear();
  RefreshInitialCounts(state);
}

// The rank of a stored bet; a row that is not five ascending numbers 1..50 cannot be ranked, and
// a reader handing one over must not index past the flags.
int32_t CheckedRank(const uint8_t* row, core::UiLanguage language) {
  int previous = 0;
  for (int c = 0; c < core::kNumbersPerBet; ++c) {
    if (row[c] <= previous || row[c] > core::kMaxNumber) {
      throw ImportError(Tr(language, "el fichero contiene una apuesta no válida",
                           "the file holds a ticket that is not valid"));
    }
    previous = row[c];
  }
  return core::CombinationRank(row);
}

std::string StarsQuestion(int stars, core::UiLanguage language) {
  const std::string s = std::to_string(stars);
  if (core::IsSpanish(language)) {
    return "SOLO SE TRATARAN LOS NUMEROS DE LA COMBINACION AL IMPORTAR, FILTRAR O REDUCIR.\r\n"
           "LAS ESTRELLAS SE GENERARAN SECUENCIALMENTE(La combinación importada tiene " +
           s + " estrellas diferentes), ¿ DESEA CONTINUAR DE TODAS FORMAS ?";
  }
  return "ONLY NUMBERS WILL BE COMBINATED.\r\nSTARS MODE SECUENTIAL (There are " + s +
         " different stars), DO YOU CONTINUE ?";
}

std::string RepeatedWarning(int32_t repeated, bool keep_stars, core::UiLanguage language) {
  std::string text =
      Tr(language,
         "AVISO: El sistema importado tiene apuestas repetidas y estas han sido eliminadas\r\n"
         "TOTAL apuestas repetidas: ",
         "WARNING: Import system have repeated tickets and these have been eliminated\r\n"
         "TOTAL repeated tickets: ") +
      std::to_string(repeated);
  if (keep_stars) {
    text += Tr(language, "\r\nCada combinación conserva las estrellas de su primera apuesta",
               "\r\nEach combination keeps the stars of its first ticket");
  }
  return text;
}

// The presence flag of a rank also holds the stars of the first bet with those numbers:
// 0 absent, otherwise 1 + lower star x 13 + higher star (stars 0..12).
constexpr int kStarBase = 13;

uint8_t PresenceFlag(const core::BetMatrix& raw, int32_t row) {
  if (raw.CellCount() < core::kCellsPerBet) return 1;
  const uint8_t* bet = raw.Row(row);
  const uint8_t a = bet[5] <= core::kMaxStar ? bet[5] : 0;
  const uint8_t b = bet[6] <= core::kMaxStar ? bet[6] : 0;
  return static_cast<uint8_t>(1 + std::min(a, b) * kStarBase + std::max(a, b));
}

// A bet that keeps its own stars needs two different stars 1..12.
void CheckOwnStars(uint8_t flag, int32_t bet, core::UiLanguage language) {
  const int lower = (flag - 1) / kStarBase;
  const int higher = (flag - 1) % kStarBase;
  if (lower < 1 || lower == higher) {
    throw ImportError(Tr(language, "la apuesta ", "ticket ") + std::to_string(bet) +
                      Tr(language, " no tiene dos estrellas distintas para conservarlas",
                         " has no two different stars to keep"));
  }
}

// Writes the flagged combinations, in rank order, into the imported base (5 cells) and into the
// reduced system (7 cells, stars 0). Walks the combinations in lexicographic order instead of
// unranking each flagged rank.
void RebuildInRankOrder(WorkingState& state, const std::vector<uint8_t>& flags, int32_t unique,
                        core::Progress& progress) {
  state.imported_base.Allocate(unique, core::kNumbersPerBet);
  state.reduced_system.Allocate(unique, core::kCellsPerBet);
  state.imported_stars.assign(static_cast<std::size_t>(unique) * 2, 0);
  uint8_t c[5] = {1, 2, 3, 4, 5};
  int32_t row = 0;
  for (int32_t r = 1; r <= core::kTotalCombinations; ++r) {
    if (flags[static_cast<std::size_t>(r)] != 0) {
      ++row;
      uint8_t* base = state.imported_base.Row(row);
      uint8_t* reduced = state.reduced_system.Row(row);
      for (int i = 0; i < 5; ++i) base[i] = reduced[i] = c[i];
      const int stars = flags[static_cast<std::size_t>(r)] - 1;
      state.imported_stars[static_cast<std::size_t>(row - 1) * 2] =
          static_cast<uint8_t>(stars / kStarBase);
      state.imported_stars[static_cast<std::size_t>(row - 1) * 2 + 1] =
          static_cast<uint8_t>(stars % kStarBase);
    }
    if (r % kSweepYieldStep == 0) progress.Yield();
    int i = 4;
    while (i >= 0 && c[i] == core::kMaxNumber - 4 + i) --i;
    if (i < 0) break;
    ++c[i];
    for (int j = i + 1; j < 5; ++j) c[j] = static_cast<uint8_t>(c[j - 1] + 1);
  }
}

// The reader's progress: the bets read so far go into the initial count, which the window shows,
// and every step is a check point of the import's own progress.
class ReadCountProgress : public core::Progress {
 public:
  ReadCountProgress(WorkingState& state, CalculationUi& ui, core::Progress& outer)
      : m_state(state), m_ui(ui), m_outer(outer) {}

  // The initial-count box shows the progress for a moment; the counts stay those of the window
  // until the file turns out to have bets.
  void SetStep(int64_t done, int64_t /*total*/) override {
    const int32_t kept = m_state.counts.initial_bets;
    m_state.counts.initial_bets = static_cast<int32_t>(done);
    m_ui.ShowCounts(m_state.counts);
    m_state.counts.initial_bets = kept;
    m_outer.Yield();
  }

 private:
  WorkingState& m_state;
  CalculationUi& m_ui;
  core::Progress& m_outer;
};

}  // namespace

bool IsArnPath(const std::string& path) {
  if (path.size() < 4) return false;
  const std::string tail = path.substr(path.size() - 4);
  return tail[0] == '.' && (tail[1] == 'A' || tail[1] == 'a') &&
         (tail[2] == 'R' || tail[2] == 'r') && (tail[3] == 'N' || tail[3] == 'n');
}

void JoinImportedStars(const WorkingState& state, core::BetMatrix& reduced, int32_t count) {
  const core::BetMatrix& base = state.imported_base;
  const int32_t imported = std::min(state.imported_count, base.RowCount());
  if (state.imported_stars.size() < static_cast<std::size_t>(imported) * 2) {
    throw std::runtime_error(Tr(state.ui_language,
                                "la base importada no tiene las estrellas de sus apuestas",
                                "the imported base lacks the stars of its tickets"));
  }
  // The base is in rank order, which is the lexicographic order of its rows: each reduced row
  // is found by halving.
  auto less = [&base](int32_t row, const uint8_t* numbers) {
    return std::lexicographical_compare(base.Row(row), base.Row(row) + core::kNumbersPerBet,
                                        numbers, numbers + core::kNumbersPerBet);
  };
  if (reduced.RowCount() != count || reduced.CellCount() != core::kCellsPerBet) {
    // One row of seven cells per reduced bet, as a star joining leaves it.
    core::BetMatrix joined(count, core::kCellsPerBet);
    for (int32_t j = 1; j <= count; ++j)
      std::copy_n(reduced.Row(j), core::kNumbersPerBet, joined.Row(j));
    reduced = std::move(joined);
  }
  for (int32_t j = 1; j <= count; ++j) {
    uint8_t* bet = reduced.Row(j);
    int32_t low = 1;
    int32_t high = imported + 1;
    while (low < high) {
      const int32_t middle = low + (high - low) / 2;
      if (less(middle, bet)) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    const std::size_t at = static_cast<std::size_t>(low - 1) * 2;
    if (low > imported || !std::equal(bet, bet + core::kNumbersPerBet, base.Row(low)) ||
        state.imported_stars[at] < 1 || state.imported_stars[at] == state.imported_stars[at + 1]) {
      throw std::runtime_error(
          Tr(state.ui_language, "la apuesta reducida ", "the reduced ticket ") + std::to_string(j) +
          Tr(state.ui_language, " no tiene dos estrellas propias en la base importada",
             " has no two own stars in the imported base"));
    }
    bet[5] = state.imported_stars[at];
    bet[6] = state.imported_stars[at + 1];
  }
}

ImportedFile ReadImportedFile(WorkingState& state, CalculationUi& ui, const std::string& path,
                              const BetsReader& arn_reader, core::Progress& progress) {
  const core::UiLanguage language = state.ui_language;
  ImportedFile file;
  BusyScope busy(state, ui);
  busy.Lock();
  ReadCountProgress read_progress(state, ui, progress);
  BetsReadUi read_ui;
  read_ui.language = language;
  read_ui.progress = &read_progress;
  read_ui.show_message = [&ui](const std::string& text, MessageKind kind) {
    ui.ShowMessage(text, kind);
  };
  try {
    int32_t count = 0;
    if (IsArnPath(path)) {
      if (!arn_reader) {
        throw ImportError(
            Tr(language, "no se pueden leer ficheros ARN aquí", "ARN files cannot be read here"));
      }
      count = arn_reader(path, file.raw, file.tallies, read_ui);
    } else {
      count = ImportBetsFile(path, file.raw, file.tallies, read_ui);
    }
    if (count < 0 || count > file.raw.RowCount() ||
        (count > 0 && file.raw.CellCount() < core::kNumbersPerBet)) {
      throw ImportError(Tr(language, "el lector de apuestas devolvió un recuento no válido",
                           "the tickets reader returned a count that is not valid"));
    }
    file.count = count;
  } catch (const std::exception& failure) {
    const std::string description = dynamic_cast<const std::bad_alloc*>(&failure) != nullptr
                                        ? core::OutOfMemoryText(language)
                                        : failure.what();
    file = ImportedFile{};
    file.failed = true;
    ui.ShowMessage(
        core::Message(core::MessageId::kImportFailed, language) + " (" + description + ")",
        MessageKind::Error);
  }
  ui.ShowCounts(state.counts);
  return file;
}

ImportResult ImportBaseFromFile(WorkingState& state, CalculationUi& ui, const std::string& path,
                                const BetsReader& arn_reader, core::Progress& progress) {
  ImportedFile file = ReadImportedFile(state, ui, path, arn_reader, progress);
  if (file.count == 0) {
    // Nothing read: the state stays as it was (the reader said why).
    return ImportResult{file.failed ? ImportOutcome::Failed : ImportOutcome::NoBets, 0, 0};
  }
  return ImportBaseFromFile(state, ui, std::move(file), progress);
}

ImportResult ImportBaseFromFile(WorkingState& state, CalculationUi& ui, ImportedFile file,
                                core::Progress& progress) {
  const core::UiLanguage language = state.ui_language;
  ImportResult result;
  state.base_mode = BaseMode::FromFile;
  try {
    BusyScope busy(state, ui);
    busy.Lock();
    state.eliminated_by_filter.fill(0);
    for (int f = 1; f <= filters::kFilterCount; ++f) ui.SetEliminatedLabel(f, std::nullopt);
    ClearGrid(state);
    ui.ShowCounts(state.counts);

    // The raw store lives only for this import.
    core::BetMatrix raw = std::move(file.raw);
    state.tallies = file.tallies;
    const int32_t count = file.count;
    result.bets_read = count;
    state.counts.initial_bets = count;
    state.imported_count = count;
    ui.ShowCounts(state.counts);

    if (count > 0) {
      for (int n = 1; n <= core::kMaxNumber; ++n)
        state.number_selected[n] = state.tallies.numbers[n] > 0;
      for (int s = 1; s <= core::kMaxStar; ++s) state.star_selected[s] = state.tallies.stars[s] > 0;
      const int stars = SelectedStarCount(state);
      const bool keep_stars = state.reduction.keep_imported_stars;
      if (stars > 2) state.reduction.star_mode = reduction::kStarsSequential;
      // Bets that keep their own stars get none in sequence: there is nothing to ask.
      if (stars > 2 && !keep_stars) {
        if (!ui.ShowMessage(StarsQuestion(stars, language), MessageKind::Question)) {
          state.FreeImportedBase();
          ClearGrid(state);
          RefreshTotals(state);
          ui.ShowCounts(state.counts);
          result.outcome = ImportOutcome::Declined;
          return result;
        }
      }
      state.selected_numbers.clear();
      for (int n = 1; n <= core::kMaxNumber; ++n)
        if (state.number_selected[n]) state.selected_numbers.push_back(static_cast<uint8_t>(n));

      progress.SetCaption(Tr(language, "Analizando ...", "Generating ..."));
      busy.ShowWaitPanel();

      // Repeats are found by a direct look-up in one flag per rank: no sorting, and the base
      // comes out in rank order.
      std::vector<uint8_t> flags(static_cast<std::size_t>(core::kTotalCombinations) + 1, 0);
      int32_t unique = 0;
      for (int32_t i = 1; i <= count; ++i) {
        uint8_t& flag = flags[static_cast<std::size_t>(CheckedRank(raw.Row(i), language))];
        const uint8_t stars_flag = PresenceFlag(raw, i);
        if (keep_stars) CheckOwnStars(stars_flag, i, language);
        if (flag != 0) {
          ++result.repeated;
        } else {
          flag = stars_flag;
          ++unique;
        }
        if (i % kSweepYieldStep == 0) progress.Yield();
      }
      raw.Free();
      state.imported_count = unique;
      state.counts.initial_bets = unique;
      ui.ShowCounts(state.counts);
      if (result.repeated > 0) {
        ui.ShowMessage(RepeatedWarning(result.repeated, keep_stars, language),
                       MessageKind::Warning);
      }
      RebuildInRankOrder(state, flags, unique, progress);

      busy.HideWaitPanel();
      result.outcome = ImportOutcome::Imported;
    } else {
      state.FreeImportedBase();
      result.outcome = ImportOutcome::NoBets;
    }
    state.counts.filtered_bets = state.counts.initial_bets;
    state.counts.reduced_bets = 0;
    RefreshTotals(state);
    ui.ShowCounts(state.counts);
    return result;
  } catch (const std::exception& failure) {
    const std::string description = dynamic_cast<const std::bad_alloc*>(&failure) != nullptr
                                        ? core::OutOfMemoryText(language)
                                        : failure.what();
    state.FreeImportedBase();
    state.reduced_system.Free();
    ClearGrid(state);
    RefreshTotals(state);
    ui.ShowCounts(state.counts);
    ui.ShowMessage(
        core::Message(core::MessageId::kImportFailed, language) + " (" + description + ")",
        MessageKind::Error);
    return ImportResult{ImportOutcome::Failed, result.bets_read, result.repeated};
  }
}

}  // namespace kombira::workflow
