#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/binomial.h"
#include "core/message_catalog.h"
#include "support/recording_calculation_ui.h"
#include "workflow/base_import.h"
#include "workflow/calculation.h"
#include "workflow/combination.h"

namespace kombira::workflow {
namespace {

class ImportBase : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = std::filesystem::temp_directory_path() /
            ("kombira_import_base_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  std::string Write(const std::string& name, const std::string& text) {
    const std::filesystem::path path = m_dir / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  // The end state every import leaves: the window unlocked as often as it was locked (reading,
  // then building the base), not busy, no flashing caption.
  void ExpectReleased(const testing::RecordingCalculationUi& ui) {
    EXPECT_GE(ui.locks, 1);
    EXPECT_EQ(ui.unlocks, ui.locks);
    EXPECT_FALSE(state.busy);
    EXPECT_FALSE(ui.wait_panel);
  }

  static std::vector<int> BaseRow(const core::BetMatrix& m, int32_t row) {
    return std::vector<int>(m.Row(row), m.Row(row) + m.CellCount());
  }

  WorkingState state;
  std::filesystem::path m_dir;
};

const BetsReader kNoArnReader;

TEST_F(ImportBase, DropsRepeatsAndKeepsTheRestInRankOrder) {
  // Same numbers with other stars count as a repeat.
  const std::string path = Write("bets.txt",
                                 "10 20 30 40 50 01 02\r\n"
                                 "01 02 03 04 05 06 07\r\n"
                                 "10 20 30 40 50 11 12\r\n"
                                 "01 02 03 04 06 06 07\r\n"
                                 "01 02 03 04 05 01 02\r\n");
  state.eliminated_by_filter.fill(4);
  state.reduced_system.Allocate(9, 7);  // a previous result is replaced
  testing::RecordingCalculationUi ui(1);
  ui.answers.push_back(true);  // six stars: go on
  const ImportResult result = ImportBaseFromFile(state, ui, path, kNoArnReader, ui);
  EXPECT_EQ(result.outcome, ImportOutcome::Imported);
  EXPECT_EQ(result.bets_read, 5);
  EXPECT_EQ(result.repeated, 2);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.kinds[0], MessageKind::Question);
  EXPECT_EQ(ui.messages[1],
            "AVISO: El sistema importado tiene apuestas repetidas y estas han sido eliminadas\r\n"
            "TOTAL apuestas repetidas: 2");
  EXPECT_EQ(ui.kinds[1], MessageKind::Warning);

  EXPECT_EQ(state.imported_count, 3);
  ASSERT_EQ(state.imported_base.RowCount(), 3);
  EXPECT_EQ(state.imported_base.CellCount(), 5);
  EXPECT_EQ(BaseRow(state.imported_base, 1), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(BaseRow(state.imported_base, 2), (std::vector<int>{1, 2, 3, 4, 6}));
  EXPECT_EQ(BaseRow(state.imported_base, 3), (std::vector<int>{10, 20, 30, 40, 50}));
  ASSERT_EQ(state.reduced_system.RowCount(), 3);
  EXPECT_EQ(BaseRow(state.reduced_system, 3), (std::vector<int>{10, 20, 30, 40, 50, 0, 0}));

  EXPECT_EQ(state.selected_numbers, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 10, 20, 30, 40, 50}));
  EXPECT_TRUE(state.star_selected[6]);
  EXPECT_TRUE(state.star_selected[12]);
  EXPECT_EQ(SelectedStarCount(state), 6);
  EXPECT_EQ(state.counts.initial_bets, 3);
  EXPECT_EQ(state.counts.filtered_bets, 3);
  EXPECT_EQ(state.counts.reduced_bets, 0);
  EXPECT_EQ(state.counts.star_factor, 1);
  EXPECT_EQ(CombinationCaption(state), "11 Números y 6 Estrellas");
  EXPECT_EQ(state.eliminated_by_filter[0], 0);
  EXPECT_EQ(state.base_mode, BaseMode::FromFile);
  EXPECT_EQ(state.reduction.star_mode, reduction::kStarsSequential);
  EXPECT_EQ(ui.captions, (std::vector<std::string>{"Analizando ..."}));
  ExpectReleased(ui);
}

TEST_F(ImportBase, LinuxLineEndsImportEveryBet) {
  testing::RecordingCalculationUi ui(1);
  const ImportResult result = ImportBaseFromFile(
      state, ui, std::string(KOMBIRA_TEST_DATA_DIR) + "/import/linux_bets.txt", kNoArnReader, ui);
  EXPECT_EQ(result.outcome, ImportOutcome::Imported);
  EXPECT_EQ(result.bets_read, 4);
  EXPECT_EQ(result.repeated, 1);
  ASSERT_EQ(state.imported_count, 3);
  EXPECT_EQ(BaseRow(state.imported_base, 1), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(BaseRow(state.imported_base, 3), (std::vector<int>{10, 20, 30, 40, 50}));
  EXPECT_EQ(CombinationCaption(state), "11 Números y 2 Estrellas");
}

TEST_F(ImportBase, BaseOfManyBetsComesOutSortedAndComplete) {
  // Every combination of 1..12 written backwards in rank order, each twice.
  std::string text;
  std::vector<std::string> lines;
  uint8_t c[5];
  const int32_t total = static_cast<int32_t>(core::BinomialReal(12, 5));
  for (int32_t r = total; r >= 1; --r) {
    core::UnrankInto(r, 5, 12, c);
    char line[32];
    std::snprintf(line, sizeof line, "%02d%02d%02d%02d%02d*0102\n", c[0], c[1], c[2], c[3], c[4]);
    text += line;
    text += line;
  }
  testing::RecordingCalculationUi ui(1);
  const ImportResult result =
      ImportBaseFromFile(state, ui, Write("all.asc", text), kNoArnReader, ui);
  ASSERT_EQ(result.outcome, ImportOutcome::Imported);
  EXPECT_EQ(result.repeated, total);
  ASSERT_EQ(state.imported_count, total);
  for (int32_t r = 1; r <= total; ++r) {
    core::UnrankInto(r, 5, 12, c);
    ASSERT_EQ(BaseRow(state.imported_base, r), std::vector<int>(c, c + 5)) << r;
  }
  // The rebuild sweeps every rank, letting the window repaint on the way.
  EXPECT_GE(ui.yields, core::kTotalCombinations / 10000);

  // The calculation takes the imported base as it is.
  ASSERT_EQ(RunCalculation(state, ui, ui), CalculationOutcome::Completed);
  EXPECT_EQ(state.counts.initial_bets, total);
  EXPECT_EQ(state.counts.reduced_bets, total);
}

TEST_F(ImportBase, MoreThanTwoStarsAsksBeforeGoingOn) {
  const std::string path =
      Write("stars.txt", "0102030405*0102\r\n0102030406*0304\r\n0102030407*0506\r\n");
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    WorkingState fresh;
    state = fresh;
    state.ui_language = core::kEnglish;
    state.imported_base.Allocate(2, 5);
    state.imported_count = 2;
    testing::RecordingCalculationUi ui(1);
    ui.answers.push_back(yes);
    const ImportResult result = ImportBaseFromFile(state, ui, path, kNoArnReader, ui);
    ASSERT_GE(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0],
              "ONLY NUMBERS WILL BE COMBINATED.\r\nSTARS MODE SECUENTIAL (There are 6 different "
              "stars), DO YOU CONTINUE ?");
    EXPECT_EQ(ui.kinds[0], MessageKind::Question);
    // The star mode turns sequential either way.
    EXPECT_EQ(state.reduction.star_mode, reduction::kStarsSequential);
    if (yes) {
      EXPECT_EQ(result.outcome, ImportOutcome::Imported);
      EXPECT_EQ(state.imported_count, 3);
      EXPECT_EQ(CombinationCaption(state), "7 Numbers and 6 Stars");
    } else {
      EXPECT_EQ(result.outcome, ImportOutcome::Declined);
      EXPECT_EQ(state.imported_count, 0);
      EXPECT_EQ(state.imported_base.RowCount(), 0);
      EXPECT_EQ(SelectedNumberCount(state), 0);
      EXPECT_EQ(SelectedStarCount(state), 0);
      EXPECT_EQ(state.counts.initial_bets, 0);
    }
    ExpectReleased(ui);
  }
}

TEST_F(ImportBase, TheSpanishStarsQuestionNamesTheStars) {
  testing::RecordingCalculationUi ui(1);
  ui.answers.push_back(false);
  ImportBaseFromFile(state, ui, Write("s.txt", "0102030405*0102\r\n0102030406*0311\r\n"),
                     kNoArnReader);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0],
            "SOLO SE TRATARAN LOS NUMEROS DE LA COMBINACION AL IMPORTAR, FILTRAR O REDUCIR.\r\n"
            "LAS ESTRELLAS SE GENERARAN SECUENCIALMENTE(La combinación importada tiene 4 "
            "estrellas diferentes), ¿ DESEA CONTINUAR DE TODAS FORMAS ?");
}

TEST_F(ImportBase, ArnPathsInAnyCaseGoToTheArnReader) {
  struct Case {
    const char* name;
    bool arn;
  };
  for (const Case c : {Case{"bets.arn", true}, Case{"bets.ARN", true}, Case{"bets.Arn", true},
                       Case{"bets.arn.txt", false}, Case{"arn", false}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsArnPath(c.name), c.arn);
  }
  std::vector<std::string> read;
  const BetsReader reader = [&read](const std::string& path, core::BetMatrix& store,
                                    core::Tallies& tallies, const BetsReadUi&) {
    read.push_back(path);
    tallies.Clear();
    store.Allocate(1, 7);
    const uint8_t bet[7] = {5, 6, 7, 8, 9, 1, 2};
    std::copy(bet, bet + 7, store.Row(1));
    for (int i = 0; i < 5; ++i) tallies.Tally(bet[i]);
    tallies.TallyStar(1);
    tallies.TallyStar(2);
    return 1;
  };
  testing::RecordingCalculationUi ui(1);
  const ImportResult result = ImportBaseFromFile(state, ui, "/nowhere/bets.arn", reader, ui);
  EXPECT_EQ(result.outcome, ImportOutcome::Imported);
  EXPECT_EQ(read, (std::vector<std::string>{"/nowhere/bets.arn"}));
  EXPECT_EQ(BaseRow(state.imported_base, 1), (std::vector<int>{5, 6, 7, 8, 9}));

  // Without an ARN reader the import fails cleanly.
  testing::RecordingCalculationUi second(1);
  WorkingState other;
  EXPECT_EQ(ImportBaseFromFile(other, second, "/nowhere/bets.arn", kNoArnReader, second).outcome,
            ImportOutcome::Failed);
}

// A reader that fails changes nothing of the previous base; a file whose bets turn out wrong
// while the base is built leaves none.
TEST_F(ImportBase, FailuresReleaseTheWindow) {
  struct Case {
    const char* name;
    BetsReader reader;
    std::string message;
    bool previous_base_kept;
  };
  const BetsReader throwing = [](const std::string&, core::BetMatrix&, core::Tallies&,
                                 const BetsReadUi&) -> int32_t {
    throw std::runtime_error("disco roto");
  };
  // A reader handing over numbers out of order must not index past the rank flags.
  const BetsReader unordered = [](const std::string&, core::BetMatrix& store,
                                  core::Tallies& tallies, const BetsReadUi&) {
    store.Allocate(1, 7);
    const uint8_t bet[7] = {50, 49, 48, 47, 46, 1, 2};
    std::copy(bet, bet + 7, store.Row(1));
    tallies.Tally(50);
    return 1;
  };
  const BetsReader overcounting = [](const std::string&, core::BetMatrix& store, core::Tallies&,
                                     const BetsReadUi&) {
    store.Allocate(1, 7);
    return 5;
  };
  const std::string prefix = core::Message(core::MessageId::kImportFailed, core::kSpanish) + " (";
  for (const Case& c :
       {Case{"throwing", throwing, prefix + "disco roto)", true},
        Case{"unordered", unordered, prefix + "el fichero contiene una apuesta no válida)", false},
        Case{"overcounting", overcounting,
             prefix + "el lector de apuestas devolvió un recuento no válido)", true}}) {
    SCOPED_TRACE(c.name);
    WorkingState fresh;
    state = fresh;
    state.imported_base.Allocate(4, 5);
    state.imported_count = 4;
    testing::RecordingCalculationUi ui(1);
    EXPECT_EQ(ImportBaseFromFile(state, ui, "x.ARN", c.reader, ui).outcome, ImportOutcome::Failed);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], c.message);
    EXPECT_EQ(ui.kinds[0], MessageKind::Error);
    const int32_t kept = c.previous_base_kept ? 4 : 0;
    EXPECT_EQ(state.imported_count, kept);
    EXPECT_EQ(state.imported_base.RowCount(), kept);
    EXPECT_EQ(SelectedNumberCount(state), 0);
    EXPECT_EQ(state.counts.initial_bets, 0);
    ExpectReleased(ui);
  }
}

TEST_F(ImportBase, AFileWithoutBetsLeavesTheBaseAsItWas) {
  state.imported_base.Allocate(3, 5);
  state.imported_count = 3;
  state.counts.initial_bets = 3;
  state.counts.filtered_bets = 2;
  testing::RecordingCalculationUi ui(1);
  const std::string path = Write("empty.txt", "\r\n\r\n");
  const ImportResult result = ImportBaseFromFile(state, ui, path, kNoArnReader, ui);
  EXPECT_EQ(result.outcome, ImportOutcome::NoBets);
  ASSERT_EQ(ui.messages.size(), 1u);
  // The message, then the file and why it gave nothing.
  EXPECT_EQ(ui.messages[0], core::Message(core::MessageId::kNoBetsImported, core::kSpanish) + " (" +
                                path + ": el fichero está vacío)");
  EXPECT_EQ(state.imported_count, 3);
  EXPECT_EQ(state.imported_base.RowCount(), 3);
  EXPECT_EQ(state.counts.initial_bets, 3);
  EXPECT_EQ(state.counts.filtered_bets, 2);
  ExpectReleased(ui);
}

// Keeping each bet's stars: the base remembers the stars of the first bet with those numbers, a
// calculation gives every reduced bet its own stars (the counts are those of sequential pairs),
// and without the option the same base gets the pairs in sequence.
TEST_F(ImportBase, KeptStarsGoWithEachBetThroughTheCalculation) {
  const std::string path = Write("own.txt",
                                 "10 20 30 40 50 12 03\r\n"
                                 "01 02 03 04 05 06 07\r\n"
                                 "10 20 30 40 50 01 02\r\n"
                                 "01 02 03 04 06 08 09\r\n");
  state.reduction.keep_imported_stars = true;
  testing::RecordingCalculationUi ui(1);
  ASSERT_EQ(ImportBaseFromFile(state, ui, path, kNoArnReader, ui).outcome, ImportOutcome::Imported);
  // Eight stars but nothing goes in sequence: no question, only the repeat, and which stars stay.
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0],
            "AVISO: El sistema importado tiene apuestas repetidas y estas han sido eliminadas\r\n"
            "TOTAL apuestas repetidas: 1\r\n"
            "Cada combinación conserva las estrellas de su primera apuesta");
  EXPECT_EQ(state.imported_stars, (std::vector<uint8_t>{6, 7, 8, 9, 3, 12}));

  const std::map<std::vector<int>, std::vector<int>> own_stars = {
      {{1, 2, 3, 4, 5}, {6, 7}}, {{1, 2, 3, 4, 6}, {8, 9}}, {{10, 20, 30, 40, 50}, {3, 12}}};
  // Sequential pairs of the file's stars 1, 2, 3, 6, 7, 8, 9, 12.
  const std::vector<std::vector<int>> sequential = {{1, 2}, {1, 3}, {1, 6}};
  struct Case {
    bool keep;
    int type;
    int32_t bets;
  };
  // "4 (n-1)": one of the two bets four numbers apart covers the other.
  const Case cases[] = {{true, reduction::kTypeKeepFirst, 3},
                        {true, reduction::kTypeFourOfFive, 2},
                        {false, reduction::kTypeKeepFirst, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.keep << " " << c.type);
    state.reduction.keep_imported_stars = c.keep;
    state.reduction.reduction_type = c.type;
    ASSERT_EQ(RunCalculation(state, ui, ui), CalculationOutcome::Completed);
    EXPECT_EQ(state.counts.star_factor, 1);
    EXPECT_EQ(state.counts.total_reduced, c.bets);
    ASSERT_EQ(state.reduced_system.RowCount(), c.bets);
    for (int32_t row = 1; row <= c.bets; ++row) {
      const std::vector<int> bet = BaseRow(state.reduced_system, row);
      const std::vector<int> numbers(bet.begin(), bet.begin() + 5);
      const std::vector<int> stars(bet.begin() + 5, bet.end());
      ASSERT_TRUE(own_stars.contains(numbers)) << row;
      EXPECT_EQ(stars, c.keep ? own_stars.at(numbers) : sequential[static_cast<size_t>(row - 1)])
          << row;
    }
  }
}

// A bet that is to keep its stars needs two different ones; without the option such a file reads.
TEST_F(ImportBase, KeptStarsRefuseABetWithTheSameStarTwice) {
  const std::string path = Write("same.txt", "0102030405*0707\r\n");
  state.reduction.keep_imported_stars = true;
  testing::RecordingCalculationUi ui(1);
  EXPECT_EQ(ImportBaseFromFile(state, ui, path, kNoArnReader, ui).outcome, ImportOutcome::Failed);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].find("la apuesta 1 no tiene dos estrellas distintas"), std::string::npos)
      << ui.messages[0];
  EXPECT_EQ(state.imported_count, 0);
  ExpectReleased(ui);

  state.reduction.keep_imported_stars = false;
  testing::RecordingCalculationUi plain(1);
  EXPECT_EQ(ImportBaseFromFile(state, plain, path, kNoArnReader, plain).outcome,
            ImportOutcome::Imported);
}

}  // namespace
}  // namespace kombira::workflow
