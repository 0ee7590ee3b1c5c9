#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/message_catalog.h"
#include "workflow/bets_file.h"

namespace kombira::workflow {
namespace {

using Bet = std::vector<int>;

// Collects what a reader shows.
struct Recorder : core::Progress {
  std::vector<std::string> messages;
  std::vector<MessageKind> kinds;
  std::vector<int32_t> progress;

  void SetStep(int64_t done, int64_t /*total*/) override {
    progress.push_back(static_cast<int32_t>(done));
  }
  BetsReadUi Ui(core::UiLanguage language = core::kSpanish) {
    BetsReadUi ui;
    ui.language = language;
    ui.show_message = [this](const std::string& text, MessageKind kind) {
      messages.push_back(text);
      kinds.push_back(kind);
    };
    ui.progress = this;
    return ui;
  }
};

std::vector<Bet> Rows(const core::BetMatrix& store, int32_t count) {
  std::vector<Bet> rows;
  for (int32_t r = 1; r <= count; ++r) rows.emplace_back(store.Row(r), store.Row(r) + 7);
  return rows;
}

const std::string kImportError = core::Message(core::MessageId::kImportFailed, core::kSpanish);

TEST(ImportBetsFile, ReadsEveryFormatAndLineEnd) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<Bet> bets;
  };
  const Bet a{1, 2, 3, 4, 5, 6, 7};
  const Bet b{10, 20, 30, 40, 50, 1, 12};
  const std::vector<Case> cases = {
      {"compact CR LF", "01020304050607\r\n1020304050*0112\r\n", {a, b}},
      {"star", "0102030405*0607", {a}},
      {"commas and plus", "01,02,03,04,05+06,07\r\n10,20,30,40,50+01,12", {a, b}},
      {"hyphens", "01-02-03-04-05-06-07", {a}},
      {"separated", "01 02 03 04 05 06 07\r\n10 20 30 40 50 1 12\r\n", {a, b}},
      {"separated with star", "01 02 03 04 05*06 07", {a}},
      {"separated, extra tokens ignored", "01 02 03 04 05 06 07 08 09", {a}},
      {"compact, trailing characters ignored", "01020304050607xyz", {a}},
      // A line ends at LF or CR alone too, so Linux files import every bet.
      {"LF only", "01020304050607\n1020304050*0112\n", {a, b}},
      {"CR only", "01020304050607\r1020304050*0112\r", {a, b}},
      {"mixed ends", "01020304050607\n\r\n1020304050*0112\r", {a, b}},
      {"separated LF", "01 02 03 04 05 06 07\n10 20 30 40 50 01 12", {a, b}},
      // The first line picks the mode: a comma line is compact, so a later blank line is too.
      {"first line decides compact", "01,02,03,04,05+06,07\r\n10 20 30 40 50 01 12", {a, b}},
      {"short and blank lines skipped", "\r\n0102\r\n01020304050607\r\n   \r\n", {a}},
      {"byte-order mark",
       "\xEF\xBB\xBF"
       "01020304050607",
       {a}},
      // Separated values are read as real numbers and rounded a half to even.
      {"rounding",
       "01 2.5 03 04 05 06 07\r\n01 02 03 04 05 5.5 6,5",
       {{1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 6}}},
      // The program's CSV export, and the same file once a spreadsheet saved it back: numbers
      // without their zeros, empty rows of separators.
      {"CSV", "n1,n2,n3,n4,n5,s1,s2\r\n01,02,03,04,05,06,07\r\n10,20,30,40,50,01,12\r\n", {a, b}},
      {"CSV saved by a spreadsheet", "N1;N2;N3;N4;N5;S1;S2\n1;2;3;4;5;6;7\n;;;;;;\n", {a}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder recorder;
    core::BetMatrix store;
    core::Tallies tallies;
    const int32_t count = ImportBetsText(c.text, store, tallies, recorder.Ui());
    EXPECT_TRUE(recorder.messages.empty()) << recorder.messages.front();
    ASSERT_EQ(count, static_cast<int32_t>(c.bets.size()));
    EXPECT_EQ(Rows(store, count), c.bets);
  }
}

TEST(ImportBetsFile, BadLinesStopTheImportWithTheirMessage) {
  struct Case {
    std::string text;
    core::UiLanguage language;
    std::string message;
  };
  const std::string good = "01020304050607\r\n";
  const std::vector<Case> cases = {
      {"0102030405*0613", core::kSpanish,
       kImportError + " ( Apuestas con estrellas fuera del intervalo 1-12 (Apuesta 1))"},
      {"0201030405*0607", core::kSpanish,
       kImportError + " ( Apuestas con números no en orden ascendente (Apuesta 1))"},
      {"0102030405*0000", core::kSpanish,
       kImportError + " ( Apuestas con estrellas fuera del intervalo 1-12 (Apuesta 1))"},
      // k counts accepted bets: the skipped short line does not count.
      {good + "0102\r\n" + good + "5102030405*0607", core::kSpanish,
       kImportError + " ( Apuestas con números fuera del intervalo 1-50 (Apuesta 3))"},
      {"00020304050607", core::kSpanish,
       kImportError + " ( Apuestas con números fuera del intervalo 1-50 (Apuesta 1))"},
      {"01020304040607", core::kEnglish,
       "ERROR OPENING FILE ( Tickets with numbers not in ascendent order (Ticket 1))"},
      {"01 02 03 04      ", core::kSpanish,
       kImportError + " ( Apuesta con menos de 5 números (Apuesta 1))"},
      {"01 02 03 04 05 06", core::kSpanish,
       kImportError + " ( Apuesta con menos de 7 números (Apuesta 1))"},
      {"01 02 03 04 05 06", core::kEnglish,
       "ERROR OPENING FILE ( Ticket haven't 7 numbers (Ticket 1))"},
      {"01 02 03 04 50.5 06 07", core::kSpanish,
       kImportError + " ( Apuestas con números fuera del intervalo 1-50 (Apuesta 1))"},
      {"01 02 03 04 4.5 06 07", core::kSpanish,  // 4.5 rounds to 4
       kImportError + " ( Apuestas con números no en orden ascendente (Apuesta 1))"},
      {"01 02 03 04 05 06 12.5", core::kSpanish,  // 12.5 rounds to 12
       ""},
      {"01 02 03 04 05 06 13", core::kEnglish,
       "ERROR OPENING FILE ( Tickets with stars not in 1-12 (Ticket 1))"},
      // The separated mode holds for the whole file: a later compact line has too few tokens.
      {"01 02 03 04 05 06 07\r\n0102030405*0607", core::kSpanish,
       kImportError + " ( Apuesta con menos de 5 números (Apuesta 2))"},
      // A field that is not a number gives the description and no line text.
      {"01020304050a07", core::kSpanish, kImportError + " (El valor \"0a\" no es un número )"},
      {"01 02 03 04 x5 06 07", core::kEnglish,
       "ERROR OPENING FILE (The value \"x5\" is not a number )"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Recorder recorder;
    core::BetMatrix store;
    core::Tallies tallies;
    tallies.Tally(9);  // earlier tallies never survive
    const int32_t count = ImportBetsText(c.text, store, tallies, recorder.Ui(c.language));
    if (c.message.empty()) {
      EXPECT_EQ(count, 1);
      continue;
    }
    EXPECT_EQ(count, 0);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0], c.message);
    EXPECT_EQ(recorder.kinds[0], MessageKind::Error);
    EXPECT_EQ(store.RowCount(), 0);
    for (int n = 1; n <= 50; ++n) EXPECT_EQ(tallies.numbers[n], 0);
    for (int s = 1; s <= 12; ++s) EXPECT_EQ(tallies.stars[s], 0);
  }
}

TEST(ImportBetsFile, FilesWithoutBetsGiveMessageSix) {
  // "1 2 3 4 5 6 7" is 13 characters: too short in either mode.
  for (const std::string& text :
       {std::string(), std::string("\r\n\r\n   \r\n"), std::string("1 2 3 4 5 6 7\r\n")}) {
    Recorder recorder;
    core::BetMatrix store;
    core::Tallies tallies;
    EXPECT_EQ(ImportBetsText(text, store, tallies, recorder.Ui()), 0);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0],
              core::Message(core::MessageId::kNoBetsImported, core::kSpanish));
    EXPECT_EQ(recorder.kinds[0], MessageKind::Warning);
  }
}

TEST(ImportBetsFile, BinaryJunkNeverCrashesAndKeepsNothing) {
  std::string junk;
  for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 7919 + i / 13) & 0xFF);
  Recorder recorder;
  core::BetMatrix store;
  core::Tallies tallies;
  EXPECT_EQ(ImportBetsText(junk, store, tallies, recorder.Ui()), 0);
  ASSERT_EQ(recorder.messages.size(), 1u);
  EXPECT_EQ(recorder.messages[0].rfind(kImportError, 0), 0u);
  // Control bytes of the file are not echoed into the box.
  for (char c : recorder.messages[0]) EXPECT_FALSE(c > 0 && c < 32 && c != '\r' && c != '\n');
}

TEST(ImportBetsFile, TalliesEveryNumberAndStarAndKeepsRepeats) {
  Recorder recorder;
  core::BetMatrix store;
  core::Tallies tallies;
  const std::string text = "01020304050607\r\n01020304050612\r\n0607080910*0102\r\n";
  ASSERT_EQ(ImportBetsText(text, store, tallies, recorder.Ui()), 3);
  EXPECT_EQ(tallies.numbers[1], 2);
  EXPECT_EQ(tallies.numbers[5], 2);
  EXPECT_EQ(tallies.numbers[6], 1);
  EXPECT_EQ(tallies.numbers[11], 0);
  EXPECT_EQ(tallies.stars[6], 2);
  EXPECT_EQ(tallies.stars[7], 1);
  EXPECT_EQ(tallies.stars[12], 1);
  EXPECT_EQ(tallies.stars[1], 1);
  EXPECT_EQ(Rows(store, 2)[1], (Bet{1, 2, 3, 4, 5, 6, 12}));
}

TEST(ImportBetsFile, ShowsProgressEveryEightThousandBets) {
  std::string text;
  for (int i = 0; i < 16001; ++i) text += "01020304050607\n";
  Recorder recorder;
  core::BetMatrix store;
  core::Tallies tallies;
  EXPECT_EQ(ImportBetsText(text, store, tallies, recorder.Ui()), 16001);
  EXPECT_EQ(recorder.progress, (std::vector<int32_t>{8000, 16000}));
  EXPECT_EQ(tallies.numbers[3], 16001);
}

TEST(ImportBetsFile, StopsAtTheLimitWithAWarningOnlyWhenBetsAreLeftOut) {
  std::string text;
  text.reserve(static_cast<std::size_t>(kMaxImportedBets + 1) * 15);
  for (int32_t i = 0; i < kMaxImportedBets; ++i) text += "01020304050607\n";
  {
    Recorder recorder;
    core::BetMatrix store;
    core::Tallies tallies;
    EXPECT_EQ(ImportBetsText(text, store, tallies, recorder.Ui()), kMaxImportedBets);
    EXPECT_TRUE(recorder.messages.empty());
  }
  // A trailing short line is not a bet left out.
  text += "0102\n";
  text += "10 20 30 40 50 01 12\n";
  Recorder recorder;
  core::BetMatrix store;
  core::Tallies tallies;
  EXPECT_EQ(ImportBetsText(text, store, tallies, recorder.Ui()), kMaxImportedBets);
  ASSERT_EQ(recorder.messages.size(), 1u);
  EXPECT_EQ(recorder.messages[0], "SOLO SE PUEDEN IMPORTAR 2118760 APUESTAS");
  EXPECT_EQ(recorder.kinds[0], MessageKind::Warning);
  EXPECT_EQ(tallies.numbers[10], 0);
  EXPECT_EQ(tallies.numbers[1], kMaxImportedBets);
}

TEST(ImportBetsFile, ReadsFromDiskAndReportsAMissingFile) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "kombira_import_bets_file_test";
  std::filesystem::create_directories(dir);
  const std::filesystem::path path = dir / "apuestas ñ.txt";
  {
    std::ofstream out(path, std::ios::binary);
    out << "01 02 03 04 05 06 07\r\n";
  }
  Recorder recorder;
  core::BetMatrix store;
  core::Tallies tallies;
  EXPECT_EQ(ImportBetsFile(path.string(), store, tallies, recorder.Ui()), 1);
  EXPECT_TRUE(recorder.messages.empty());

  EXPECT_EQ(ImportBetsFile((dir / "missing.txt").string(), store, tallies, recorder.Ui()), 0);
  ASSERT_EQ(recorder.messages.size(), 1u);
  EXPECT_EQ(recorder.messages[0], kImportError + " (No se puede leer el fichero " +
                                      (dir / "missing.txt").string() + " )");
  EXPECT_EQ(ImportBetsFile(dir.string(), store, tallies, recorder.Ui()), 0);  // a folder
  std::filesystem::remove_all(dir);
}

// UTF-16 is named as such (saying so beats "not a number"); bytes that are no text at all (a
// picture, a program, an archive) are "not a bets file", whatever their zero bytes look like.
TEST(ImportBetsFile, FilesThatAreNotPlainTextAreNamed) {
  const std::string utf16 = "the file is in UTF-16";
  const std::string not_text = "not a bets file: it holds no text";
  const struct {
    const char* name;
    std::string bytes;
    const std::string& reason;
  } cases[] = {
      {"UTF-16 with its mark",
       std::string("\xFF\xFE"
                   "0\0"
                   "1\0"
                   " \0",
                   8),
       utf16},
      {"UTF-16 without a mark",
       std::string("0\0"
                   "1\0"
                   "0\0"
                   "2\0",
                   8),
       utf16},
      {"UTF-16 big endian",
       std::string("\0"
                   "0\0"
                   "1\0"
                   "0\0"
                   "2",
                   8),
       utf16},
      {"PNG picture", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\0", 20), not_text},
      {"program",
       std::string("\x7F"
                   "ELF\x02\x01\x01\0\0\0\0\0",
                   12),
       not_text},
      {"zip archive", std::string("PK\x03\x04\x14\0\x06\0", 8), not_text},
      {"control bytes without zeros", "01 02 03 04 05 06 07\n\x02\x03\x04", not_text},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder recorder;
    core::BetMatrix store;
    core::Tallies tallies;
    EXPECT_EQ(ImportBetsText(c.bytes, store, tallies, recorder.Ui(core::kEnglish)), 0);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_NE(recorder.messages[0].find(c.reason), std::string::npos) << recorder.messages[0];
  }
  // Page ends and the old end-of-file mark are text.
  Recorder recorder;
  core::BetMatrix store;
  core::Tallies tallies;
  EXPECT_EQ(
      ImportBetsText("01 02 03 04 05 06 07\r\n\f\x1A", store, tallies, recorder.Ui(core::kEnglish)),
      1);
  EXPECT_TRUE(recorder.messages.empty());
}

TEST(ImportBetsFile, LinePreparationHelpers) {
  EXPECT_EQ(RemoveSeparators("01,02 03-04*05+06,07"), "01020304050607");
  EXPECT_EQ(SeparatorsToBlanks("01,02-03*04+05"), "01,02 03 04 05");
  EXPECT_TRUE(HasNoBlank("01,02,03,04,05+06,07"));
  EXPECT_FALSE(HasNoBlank("01 02"));
  EXPECT_EQ(SplitLines("a\r\nb\nc\rd\r\n", 10),
            (std::vector<std::string_view>{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitLines("a\r\n\r\nb", 10), (std::vector<std::string_view>{"a", "", "b"}));
  EXPECT_EQ(SplitLines("a\nb\nc", 2).size(), 2u);
}

}  // namespace
}  // namespace kombira::workflow
