#include "files/arn_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "core/message_catalog.h"
#include "support/arn_fuzz_input.h"
#include "support/fake_prompter.h"
#include "support/recording_calculation_ui.h"
#include "workflow/calculation.h"

namespace kombira::files {
namespace {

using Bet = std::vector<int>;

const std::string kKey = ArnKey(kDefaultArnKeyWord, "123456");

using testing::ToHex;

std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

std::vector<std::string> Fields(const std::string& stream) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t at; (at = stream.find("12345", start)) != std::string::npos; start = at + 5)
    fields.push_back(stream.substr(start, at - start));
  fields.push_back(stream.substr(start));
  return fields;
}

core::BetMatrix Store(const std::vector<Bet>& bets) {
  core::BetMatrix store(static_cast<int32_t>(bets.size()), 7);
  for (std::size_t b = 0; b < bets.size(); ++b)
    for (int c = 0; c < 7; ++c)
      store.Set(static_cast<int32_t>(b + 1), c + 1, static_cast<uint8_t>(bets[b][c]));
  return store;
}

std::vector<Bet> Rows(const core::BetMatrix& store, int32_t count) {
  std::vector<Bet> rows;
  for (int32_t r = 1; r <= count; ++r) rows.emplace_back(store.Row(r), store.Row(r) + 7);
  return rows;
}

struct Recorder : core::Progress {
  std::vector<std::string> messages;
  std::vector<workflow::MessageKind> kinds;
  std::vector<int32_t> progress;

  void SetStep(int64_t done, int64_t /*total*/) override {
    progress.push_back(static_cast<int32_t>(done));
  }
  workflow::BetsReadUi Ui(core::UiLanguage language = core::kSpanish) {
    workflow::BetsReadUi ui;
    ui.language = language;
    ui.show_message = [this](const std::string& text, workflow::MessageKind kind) {
      messages.push_back(text);
      kinds.push_back(kind);
    };
    ui.progress = this;
    return ui;
  }
};

TEST(ArnCipher, IsRc4) {
  struct Case {
    const char* key;
    const char* text;
    const char* hex;
  };
  for (const Case c :
       {Case{"Key", "Plaintext", "BBF316E8D940AF0AD3"}, Case{"Wiki", "pedia", "1021BF0420"},
        Case{"Secret", "Attack at dawn", "45A01F645FC35B383552544B9BF5"}}) {
    SCOPED_TRACE(c.key);
    const std::string enciphered = ArnCipher(c.text, c.key);
    EXPECT_EQ(ToHex(enciphered), c.hex);
    EXPECT_EQ(ArnCipher(enciphered, c.key), c.text);
  }
}

TEST(ArnCipher, EmptyInputsAndLongTextsGiveZero) {
  EXPECT_EQ(ArnCipher("abc", ""), "0");
  EXPECT_EQ(ArnCipher("", "key"), "0");
  EXPECT_EQ(ArnCipher(std::string(201, 'x'), "key"), "0");
  EXPECT_EQ(ArnCipher(std::string(200, 'x'), "key").size(), 200u);
  // Only the first 256 key bytes count.
  std::string long_key;
  for (int i = 0; i < 256; ++i) long_key += static_cast<char>('a' + i % 26);
  const std::string text(200, 't');
  EXPECT_EQ(ArnCipher(text, long_key), ArnCipher(text, long_key + "anything"));
  EXPECT_NE(ArnCipher(text, long_key), ArnCipher(text, long_key.substr(0, 255)));
}

class ArnFile : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const {
    return m_dir.filePath(QString::fromStdString(name)).toStdString();
  }
  static std::string Contents(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll().toStdString();
  }
  static void Put(const std::string& path, const std::string& text) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
  }

  QTemporaryDir m_dir;
  const std::vector<Bet> m_bets = {{3, 11, 24, 37, 45, 2, 9},
                                   {1, 2, 3, 4, 5, 1, 2},
                                   {3, 11, 24, 37, 45, 11, 12},
                                   {46, 47, 48, 49, 50, 6, 7}};
};

TEST_F(ArnFile, WritesOneHexLineThatReadsBackToTheSameBets) {
  const core::BetMatrix bets = Store(m_bets);
  const std::string path = PathOf("bets.ARN");
  const FileResult first =
      WriteArnFile(kKey, path, bets, kArnGameName, 4, core::NoProgress(), core::kSpanish);
  ASSERT_TRUE(first.ok) << first.message;
  const std::string text = Contents(path);
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  const std::string first_hex = text.substr(0, text.size() - 2);
  EXPECT_EQ(first_hex.find_first_not_of("0123456789ABCDEF"), std::string::npos);

  Recorder recorder;
  core::BetMatrix store;
  core::Tallies tallies;
  ASSERT_EQ(ReadArnFile(kKey, path, store, tallies, recorder.Ui()), 4);
  EXPECT_TRUE(recorder.messages.empty());
  EXPECT_EQ(Rows(store, 4), m_bets);
  EXPECT_EQ(tallies.numbers[3], 3);
  EXPECT_EQ(tallies.numbers[50], 1);
  EXPECT_EQ(tallies.stars[2], 2);
  EXPECT_EQ(tallies.stars[12], 1);
  EXPECT_EQ(recorder.progress, (std::vector<int32_t>{0}));

  // Each file draws its own number R, so the same bets give another file.
  const std::string second = ArnFileText(kKey, bets, kArnGameName, 4, core::kSpanish);
  ASSERT_FALSE(second.empty());
  EXPECT_NE(second, first_hex);
  EXPECT_EQ(ReadArnText(kKey, second, store, tallies, recorder.Ui()), 4);
  EXPECT_EQ(Rows(store, 4), m_bets);
}

TEST_F(ArnFile, FilesWrittenEarlierStillRead) {
  const std::string path =
      std::string(KOMBIRA_TEST_DATA_DIR) + "/import/three_bets_receptor_123456.ARN";
  Recorder recorder;
  core::BetMatrix store;
  core::Tallies tallies;
  ASSERT_EQ(ReadArnFile(kKey, path, store, tallies, recorder.Ui()), 3);
  EXPECT_EQ(Rows(store, 3),
            (std::vector<Bet>{
                {3, 11, 24, 37, 45, 2, 9}, {1, 2, 3, 4, 5, 6, 7}, {3, 11, 24, 37, 45, 11, 12}}));
}

TEST_F(ArnFile, OneBetGivesFourFieldsOfTheDocumentedLayout) {
  const core::BetMatrix bets = Store({m_bets[0]});
  const std::string written = ArnFileText(kKey, bets, kArnGameName, 1, core::kSpanish);
  ASSERT_FALSE(written.empty());
  const std::vector<std::string> fields = Fields(FromHex(written));
  ASSERT_EQ(fields.size(), 4u);
  const std::string r = ArnCipher(fields[0], kKey);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_GE(std::stoi(r), 1000);
  EXPECT_LE(std::stoi(r), 9997);
  EXPECT_EQ(ArnCipher(fields[1], kKey), "euromillones");
  EXPECT_EQ(ArnCipher(fields[2], kKey), "1");
  EXPECT_EQ(ArnCipher(fields[3], kKey + r + "1"), "03,11,24,37,45,02,09");
}

TEST_F(ArnFile, ReportsWritingProgressEveryTenThousandBets) {
  const core::BetMatrix bets = Store(std::vector<Bet>(25000, m_bets[1]));
  struct Steps : core::Progress {
    std::vector<std::pair<int64_t, int64_t>> seen;
    void SetStep(int64_t done, int64_t total) override { seen.emplace_back(done, total); }
  } progress;
  const std::string path = PathOf("progress.ARN");
  const FileResult written =
      WriteArnFile(kKey, path, bets, kArnGameName, 25000, progress, core::kSpanish);
  ASSERT_TRUE(written.ok) << written.message;
  EXPECT_EQ(progress.seen, (std::vector<std::pair<int64_t, int64_t>>{
                               {0, 25000}, {10000, 25000}, {20000, 25000}, {0, 25000}}));
  Recorder recorder;
  core::BetMatrix store;
  core::Tallies tallies;
  EXPECT_EQ(ReadArnFile(kKey, path, store, tallies, recorder.Ui()), 25000);
  EXPECT_EQ(recorder.progress, (std::vector<int32_t>{0, 8000, 16000, 24000}));
}

TEST_F(ArnFile, BadFilesGiveTheOpenErrorAndKeepNothing) {
  const core::BetMatrix bets = Store(m_bets);
  const std::string hex = ArnFileText(kKey, bets, kArnGameName, 4, core::kSpanish);
  const std::string stream = FromHex(hex);
  const std::size_t last_separator = stream.rfind("12345");
  struct Case {
    const char* name;
    std::string text;
    std::string key;
    std::string description;
  };
  const std::string other_receptor = ArnKey(kDefaultArnKeyWord, "654321");
  const std::string damaged = "el fichero está dañado o se escribió con otra clave";
  const std::vector<Case> cases = {
      {"other receptor", hex + "\r\n", other_receptor, damaged},
      {"other key word", hex, ArnKey("ZZZZZZZZ", "123456"), damaged},
      {"odd length", hex.substr(0, hex.size() - 1) + "\r\n", kKey,
       "el texto hexadecimal tiene una longitud impar"},
      {"not hexadecimal", "G" + hex.substr(1), kKey, "el fichero no está en hexadecimal"},
      {"last bet cut off", ToHex(stream.substr(0, last_separator)), kKey,
       "el fichero está incompleto"},
      {"last bet cut short", ToHex(stream.substr(0, stream.size() - 6)), kKey,
       "la apuesta 4 está dañada"},
      {"empty", "", kKey, "el fichero está incompleto"},
      {"line end only", "\r\n", kKey, "el fichero está incompleto"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder recorder;
    core::BetMatrix store;
    core::Tallies tallies;
    EXPECT_EQ(ReadArnText(c.key, c.text, store, tallies, recorder.Ui()), 0);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0], "ERROR AL ABRIR EL FICHERO (" + c.description + ")");
    EXPECT_EQ(recorder.kinds[0], workflow::MessageKind::Error);
    EXPECT_EQ(store.RowCount(), 0);
    for (int n = 1; n <= 50; ++n) ASSERT_EQ(tallies.numbers[n], 0);
  }
  Recorder english;
  core::BetMatrix store;
  core::Tallies tallies;
  EXPECT_EQ(ReadArnFile(kKey, PathOf("missing.ARN"), store, tallies, english.Ui(core::kEnglish)),
            0);
  ASSERT_EQ(english.messages.size(), 1u);
  // The box keeps its Spanish words in English too; only the description is translated.
  EXPECT_EQ(english.messages[0].rfind("ERROR AL ABRIR EL FICHERO (", 0), 0u);
}

TEST_F(ArnFile, ManyFilesUnderAnotherReceptorNeverOpen) {
  const std::string other = ArnKey(kDefaultArnKeyWord, "7");
  for (int size : {1, 2, 3, 10}) {
    const core::BetMatrix bets = Store(std::vector<Bet>(static_cast<std::size_t>(size), m_bets[0]));
    for (int round = 0; round < 50; ++round) {
      const std::string hex = ArnFileText(kKey, bets, kArnGameName, size, core::kSpanish);
      core::BetMatrix store;
      core::Tallies tallies;
      Recorder recorder;
      ASSERT_EQ(ReadArnText(other, hex, store, tallies, recorder.Ui()), 0);
      ASSERT_EQ(recorder.messages.size(), 1u);
    }
  }
}

TEST_F(ArnFile, RefusesToWriteBetsThatCouldNotBeReadAndKeepsTheEarlierFile) {
  const std::string path = PathOf("kept.ARN");
  Put(path, "earlier\r\n");
  struct Case {
    const char* name;
    std::vector<Bet> bets;
    int32_t count;
    std::string description;
  };
  for (const Case& c :
       {Case{"star 0", {m_bets[0], {1, 2, 3, 4, 5, 0, 0}}, 2, "la apuesta 2 no es válida"},
        Case{"numbers not ascending", {{5, 4, 3, 2, 1, 1, 2}}, 1, "la apuesta 1 no es válida"},
        Case{"more bets than stored", {m_bets[0]}, 2, "no hay tantas apuestas"}}) {
    SCOPED_TRACE(c.name);
    const FileResult written = WriteArnFile(kKey, path, Store(c.bets), kArnGameName, c.count,
                                            core::NoProgress(), core::kSpanish);
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.message, "ERROR AL GUARDAR EL FICHERO (" + c.description + ")");
    EXPECT_EQ(Contents(path), "earlier\r\n");
  }
  const FileResult english = WriteArnFile(kKey, path, Store({{5, 4, 3, 2, 1, 1, 2}}), kArnGameName,
                                          1, core::NoProgress(), core::kEnglish);
  EXPECT_EQ(english.message, "ERROR AL GUARDAR EL FICHERO (the ticket 1 is not valid)");
}

workflow::WorkingState Calculated(int numbers, int stars) {
  workflow::WorkingState state;
  for (int n = 1; n <= numbers; ++n) state.number_selected[n] = true;
  for (int s = 1; s <= stars; ++s) state.star_selected[s] = true;
  state.receptor_code = "4321";
  testing::RecordingCalculationUi ui(0, true);
  EXPECT_EQ(workflow::RunCalculation(state, ui), workflow::CalculationOutcome::Completed);
  return state;
}

TEST_F(ArnFile, ReducedSystemSavedAsArnImportsAsTheBase) {
  const workflow::WorkingState source = Calculated(7, 3);  // 21 combinations x 3 star pairs
  const std::string path = PathOf("week.arn");
  ASSERT_TRUE(WriteReducedSystemArn(source, path, kDefaultArnKeyWord).ok);

  workflow::WorkingState target;
  target.receptor_code = "4321";
  testing::RecordingCalculationUi ui(0, true);
  const workflow::ImportResult result = ImportBaseWithArn(target, ui, path, kDefaultArnKeyWord);
  EXPECT_EQ(result.outcome, workflow::ImportOutcome::Imported);
  EXPECT_EQ(result.bets_read, 63);
  EXPECT_EQ(result.repeated, 42);
  EXPECT_EQ(target.imported_count, 21);
  EXPECT_EQ(target.selected_numbers.size(), 7u);
  EXPECT_EQ(workflow::SelectedStarCount(target), 3);

  // Another receptor cannot read it; the import says so and keeps no base.
  workflow::WorkingState stranger;
  stranger.receptor_code = "999";
  testing::RecordingCalculationUi other_ui(0, true);
  EXPECT_EQ(ImportBaseWithArn(stranger, other_ui, path, kDefaultArnKeyWord).outcome,
            workflow::ImportOutcome::NoBets);
  ASSERT_EQ(other_ui.messages.size(), 1u);
  EXPECT_EQ(other_ui.messages[0].rfind("ERROR AL ABRIR EL FICHERO (", 0), 0u);
  EXPECT_EQ(stranger.imported_count, 0);
}

TEST_F(ArnFile, SaveFlowForcesTheArnExtensionAndLeavesOtherFilesAlone) {
  const workflow::WorkingState state = Calculated(6, 2);
  const std::string chosen = PathOf("x.txt");
  Put(chosen, "untouched");
  testing::FakePrompter prompter;
  prompter.file_answers.push_back(chosen);
  std::vector<bool> busy;
  EXPECT_EQ(SaveArnFile(state, prompter, kDefaultArnKeyWord, "Semana 1.xml",
                        [&busy](bool on) { busy.push_back(on); }),
            SaveOutcome::Saved);
  EXPECT_TRUE(prompter.messages.empty());
  EXPECT_EQ(prompter.dialog_titles,
            (std::vector<std::string>{"Guardar Apuestas en formato Encriptado (.ARN)"}));
  EXPECT_EQ(prompter.proposed_names, (std::vector<std::string>{"Semana 1.ARN"}));
  ASSERT_EQ(prompter.dialog_filters.size(), 1u);
  ASSERT_EQ(prompter.dialog_filters[0].size(), 2u);
  EXPECT_EQ(prompter.dialog_filters[0][0].description, "Ficheros de Apuestas (*.ARN)");
  EXPECT_EQ(prompter.dialog_filters[0][1].pattern, "*.*");
  EXPECT_EQ(busy, (std::vector<bool>{true, false}));
  EXPECT_EQ(Contents(chosen), "untouched");

  core::BetMatrix store;
  core::Tallies tallies;
  Recorder recorder;
  EXPECT_EQ(ReadArnFile(ArnKey(kDefaultArnKeyWord, "4321"), PathOf("x.ARN"), store, tallies,
                        recorder.Ui()),
            6);
}

TEST_F(ArnFile, SaveFlowRefusesWithoutBetsAndReportsFailures) {
  workflow::WorkingState empty;
  testing::FakePrompter prompter;
  EXPECT_EQ(SaveArnFile(empty, prompter, kDefaultArnKeyWord, "a.xml", {}), SaveOutcome::NoBets);
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].text, "ERROR: No hay apuestas generadas");
  EXPECT_EQ(prompter.messages[0].title, "KOMBIRA");
  EXPECT_EQ(prompter.messages[0].icon, platform::MessageIcon::Error);
  EXPECT_TRUE(prompter.dialog_titles.empty());

  const workflow::WorkingState state = Calculated(5, 2);
  testing::FakePrompter cancelled;
  EXPECT_EQ(SaveArnFile(state, cancelled, kDefaultArnKeyWord, "a.xml", {}), SaveOutcome::Cancelled);
  EXPECT_TRUE(cancelled.messages.empty());

  testing::FakePrompter failing;
  failing.file_answers.push_back(PathOf("no such folder/b.ARN"));
  EXPECT_EQ(SaveArnFile(state, failing, kDefaultArnKeyWord, "a.xml", {}), SaveOutcome::Failed);
  ASSERT_EQ(failing.messages.size(), 1u);
  EXPECT_EQ(failing.messages[0].text.rfind("ERROR AL GUARDAR EL FICHERO (", 0), 0u);
  EXPECT_EQ(failing.messages[0].icon, platform::MessageIcon::Error);
}

TEST_F(ArnFile, ReadsAtMostTheLargestBaseAndSaysSo) {
  const int32_t count = workflow::kMaxImportedBets + 1;
  core::BetMatrix bets(count, 7);
  const uint8_t bet[7] = {1, 2, 3, 4, 5, 1, 2};
  for (int32_t r = 1; r <= count; ++r) std::copy(bet, bet + 7, bets.Row(r));
  const uint8_t left_out[7] = {6, 7, 8, 9, 10, 1, 2};
  std::copy(left_out, left_out + 7, bets.Row(count));
  const std::string written = ArnFileText(kKey, bets, kArnGameName, count, core::kEnglish);
  ASSERT_FALSE(written.empty());
  Recorder recorder;
  core::BetMatrix store;
  core::Tallies tallies;
  EXPECT_EQ(ReadArnText(kKey, written, store, tallies, recorder.Ui(core::kEnglish)),
            workflow::kMaxImportedBets);
  ASSERT_EQ(recorder.messages.size(), 1u);
  EXPECT_EQ(recorder.messages[0], "SOLO SE PUEDEN IMPORTAR 2118760 APUESTAS");
  EXPECT_EQ(recorder.kinds[0], workflow::MessageKind::Warning);
  EXPECT_EQ(tallies.numbers[9], 0);
}

}  // namespace
}  // namespace kombira::files
