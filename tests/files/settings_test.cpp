// The settings file: what each kind of file gives back, what is written, and the price rules.
#include "files/settings.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <string>

#include "platform/program_paths.h"
#include "support/program_directory.h"
#include "support/stored_fuzz_inputs.h"

namespace kombira::files {
namespace {

const QLocale kSpain(QLocale::Spanish, QLocale::Spain);
const QLocale kBritain(QLocale::English, QLocale::UnitedKingdom);

struct FileCase {
  const char* what;
  const char* text;
  double price;
  core::UiLanguage language;
};

const FileCase kFileCases[] = {
    {"empty file", "", 2.5, 1},
    {"written on Windows", "PRECIOAPUESTA=2,5\r\nIDIOMA=2\r\n", 2.5, 2},
    {"LF line ends, decimal point", "PRECIOAPUESTA=3.75\nIDIOMA=2\n", 3.75, 2},
    {"CR line ends, no final line end", "PRECIOAPUESTA=3,75\rIDIOMA=2", 3.75, 2},
    {"keys in any case, blanks around", "precioApuesta = 1,5 \r\n idioma=2\r\n", 1.5, 2},
    {"byte-order mark", "\xEF\xBB\xBFPRECIOAPUESTA=4\r\nIDIOMA=2\r\n", 4.0, 2},
    {"keys in swapped lines", "IDIOMA=2\r\nPRECIOAPUESTA=3\r\n", 2.5, 1},
    {"only the price line", "PRECIOAPUESTA=3\r\n", 2.5, 1},
    {"language 3", "PRECIOAPUESTA=3\r\nIDIOMA=3\r\n", 3.0, 1},
    {"language 0", "PRECIOAPUESTA=3\r\nIDIOMA=0\r\n", 3.0, 1},
    {"language 1.5 rounds to even", "PRECIOAPUESTA=3\r\nIDIOMA=1,5\r\n", 3.0, 2},
    {"language 2.5 is out of range", "PRECIOAPUESTA=3\r\nIDIOMA=2.5\r\n", 3.0, 1},
    {"price above ten", "PRECIOAPUESTA=12\r\nIDIOMA=2\r\n", 2.5, 2},
    {"price of exactly ten", "PRECIOAPUESTA=10\r\nIDIOMA=2\r\n", 10.0, 2},
    {"price zero", "PRECIOAPUESTA=0\r\nIDIOMA=2\r\n", 2.5, 2},
    {"negative price", "PRECIOAPUESTA=-1\r\nIDIOMA=2\r\n", 2.5, 2},
    {"price that is not a number", "PRECIOAPUESTA=dos\r\nIDIOMA=2\r\n", 2.5, 1},
    {"price with thousands separator", "PRECIOAPUESTA=1.000,5\r\nIDIOMA=2\r\n", 2.5, 1},
    {"language that is not a number", "PRECIOAPUESTA=3\r\nIDIOMA=en\r\n", 2.5, 1},
    {"second line without equals sign", "PRECIOAPUESTA=3\r\nIDIOMA 2\r\n", 2.5, 1},
    {"empty language value", "PRECIOAPUESTA=3\r\nIDIOMA=\r\n", 2.5, 1},
    {"binary rubbish", "\x01\x02=\xff\xfe\r\n\x00=\x00", 2.5, 1},
};

TEST(SettingsFile, PriceAndLanguageOfEveryKindOfFile) {
  for (const FileCase& c : kFileCases) {
    SCOPED_TRACE(c.what);
    const Settings settings = ParseSettingsText(c.text);
    EXPECT_DOUBLE_EQ(settings.bet_price, c.price);
    EXPECT_EQ(settings.language, c.language);
  }
}

TEST(SettingsFile, LaterLinesAreReadByKeyAndCheckedOneByOne) {
  const Settings s = ParseSettingsText(
      "PRECIOAPUESTA=3\r\nIDIOMA=2\r\nRECEPTOR=00123\r\nCLAVEARN=Abcdefgh\r\n"
      "SERVIDORPORTAL=http://localhost:8080/\r\n");
  EXPECT_EQ(s.receptor_code, "123");
  EXPECT_EQ(s.arn_key_word, "Abcdefgh");
  EXPECT_EQ(s.portal_server, "http://localhost:8080");

  // A bad value keeps that setting's default and touches nothing else.
  const Settings bad = ParseSettingsText(
      "PRECIOAPUESTA=3\r\nIDIOMA=2\r\nSERVIDORPORTAL=file:///etc/passwd\r\nCLAVEARN=abc\r\n"
      "RECEPTOR=1000000\r\n");
  EXPECT_DOUBLE_EQ(bad.bet_price, 3.0);
  EXPECT_EQ(bad.language, 2);
  EXPECT_EQ(bad.receptor_code, "");
  EXPECT_EQ(bad.arn_key_word, kDefaultArnKeyWord);
  EXPECT_EQ(bad.portal_server, kDefaultPortalServer);

  // The receptor line does not depend on the first two.
  EXPECT_EQ(ParseSettingsText("IDIOMA=2\nPRECIOAPUESTA=3\nRECEPTOR=42").receptor_code, "42");
}

TEST(SettingsValues, ReceptorKeyWordAndServerChecks) {
  EXPECT_EQ(NormalizeReceptorCode(" 999999 "), "999999");
  for (const char* bad : {"", "0", "000", "1000000", "12a", "-5", "1.5", "99999999999999999999"})
    EXPECT_FALSE(NormalizeReceptorCode(bad)) << bad;
  EXPECT_EQ(NormalizeArnKeyWord("ZyXwVuTs"), "ZyXwVuTs");
  for (const char* bad : {"", "ABCDEFG", "ABCDEFGHI", "ABCD1234", "ABCD EFG", "ÑANDUÑAN"})
    EXPECT_FALSE(NormalizeArnKeyWord(bad)) << bad;
  EXPECT_EQ(NormalizePortalServer("HTTPS://Www.Example.es"), "https://www.example.es");
  for (const char* bad :
       {"", "www.example.es", "ftp://example.es", "https://user@example.es",
        "https://example.es/xml", "https://example.es/?a=1", "https://e.es#x", "https://"}) {
    EXPECT_FALSE(NormalizePortalServer(bad)) << bad;
  }
}

TEST(SettingsFile, TextHasThreeLinesAndTheRestOnlyWhenChanged) {
  Settings settings;
  EXPECT_EQ(SettingsText(settings, kSpain), "PRECIOAPUESTA=2,5\r\nIDIOMA=1\r\nRECEPTOR=\r\n");
  settings.bet_price = 3.75;
  settings.language = core::kEnglish;
  settings.receptor_code = "4711";
  settings.arn_key_word = "QWERTYUI";
  settings.portal_server = "https://portal.example.es";
  const std::string text = SettingsText(settings, kBritain);
  EXPECT_EQ(text,
            "PRECIOAPUESTA=3.75\r\nIDIOMA=2\r\nRECEPTOR=4711\r\nCLAVEARN=QWERTYUI\r\n"
            "SERVIDORPORTAL=https://portal.example.es\r\n");
  const Settings back = ParseSettingsText(text);
  EXPECT_DOUBLE_EQ(back.bet_price, 3.75);
  EXPECT_EQ(back.language, 2);
  EXPECT_EQ(back.receptor_code, "4711");
  EXPECT_EQ(back.arn_key_word, "QWERTYUI");
  EXPECT_EQ(back.portal_server, "https://portal.example.es");
}

// Each test gets its own program directory.
class SettingsInProgramDirectory : public testing::ProgramDirectoryTest {
 protected:
  void SetUp() override {
    ProgramDirectoryTest::SetUp();
    QLocale::setDefault(kSpain);
  }
  QString SettingsPath() const { return HomeFile(kSettingsFileName); }
};

TEST_F(SettingsInProgramDirectory, NoFileGivesDefaultsAndASaveIsReadBack) {
  workflow::WorkingState state;
  state.bet_price = 7.0;
  state.ui_language = core::kEnglish;
  Settings settings = LoadSettings(state);
  EXPECT_DOUBLE_EQ(state.bet_price, 2.5);
  EXPECT_EQ(state.ui_language, core::kSpanish);
  EXPECT_FALSE(QFile::exists(SettingsPath()));

  state.bet_price = 1.2;
  state.ui_language = core::kEnglish;
  state.receptor_code = "0815";
  SaveSettings(state, settings, {true, true, true});
  QFile file(SettingsPath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("PRECIOAPUESTA=1,2\r\nIDIOMA=2\r\nRECEPTOR=815\r\n"));

  workflow::WorkingState next;
  const Settings loaded = LoadSettings(next);
  EXPECT_DOUBLE_EQ(next.bet_price, 1.2);
  EXPECT_EQ(next.ui_language, core::kEnglish);
  EXPECT_EQ(next.receptor_code, "815");
  EXPECT_EQ(loaded.arn_key_word, kDefaultArnKeyWord);
}

TEST_F(SettingsInProgramDirectory, PriceAboveTenComesBackAsDefault) {
  workflow::WorkingState state;
  Settings settings;
  state.bet_price = 12.0;  // the dialog accepts it for this run
  SaveSettings(state, settings, {true, true, true});
  workflow::WorkingState next;
  LoadSettings(next);
  EXPECT_DOUBLE_EQ(next.bet_price, 2.5);
}

TEST_F(SettingsInProgramDirectory, FileWithTheKeyWordIsForItsOwnerOnly) {
  Settings settings;
  settings.arn_key_word = "PRIVADOS";
  ASSERT_TRUE(WriteSettingsFile(settings).ok);
  const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                          QFileDevice::WriteGroup | QFileDevice::WriteOther;
  EXPECT_FALSE(QFile(SettingsPath()).permissions() & others);
  EXPECT_EQ(ReadSettingsFile().arn_key_word, "PRIVADOS");
}

TEST_F(SettingsInProgramDirectory, FailedWriteIsSilentAndKeepsTheSettingsInMemory) {
  // The program directory is a plain file: nothing can be written below it.
  QFile blocker(HomeFile("blocked"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  qputenv("KOMBIRA_HOME", blocker.fileName().toUtf8());
  workflow::WorkingState state;
  state.bet_price = 4.0;
  Settings settings;
  SaveSettings(state, settings, {true, true, true});
  EXPECT_FALSE(WriteSettingsFile(settings).ok);
  EXPECT_DOUBLE_EQ(settings.bet_price, 4.0);
}

TEST(PriceBox, DialogRules) {
  struct Case {
    const char* what;
    std::string (*rule)(const std::string&, const QLocale&);
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {"plus below the top", PricePlus, "29,95", "30,05"},
      {"plus at the top", PricePlus, "30,00", "30,00"},
      {"plus above the top", PricePlus, "45", "45"},
      {"plus on blank", PricePlus, "", "0,10"},
      {"plus on rubbish", PricePlus, "a,b", "0,10"},
      {"minus", PriceMinus, "2,50", "2,40"},
      {"minus near zero", PriceMinus, "0,05", "0,00"},
      {"minus at zero", PriceMinus, "0,00", "0,00"},
      {"minus on blank", PriceMinus, " ", "0,00"},
      {"leave above the top", PriceOnLeave, "30,05", "30,00"},
      {"leave in range with a point", PriceOnLeave, "2.5", "2,50"},
      {"leave on rubbish", PriceOnLeave, "2,5,0", "0,00"},
      {"leave on a huge number", PriceOnLeave, "99999999999999999999999", "30,00"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.rule(c.before, kSpain), c.after) << c.what;
  EXPECT_EQ(PricePlus("1.20", kBritain), "1.30");
  EXPECT_DOUBLE_EQ(PriceOnClose("30,05"), 30.0);
  EXPECT_DOUBLE_EQ(PriceOnClose("2,5"), 2.5);
  EXPECT_EQ(PriceBoxText(2.5, kSpain), "2,50");
  EXPECT_EQ(PriceBoxText(0.5, kBritain), "0.50");
}

TEST(PriceBox, TextsThatAreNumbers) {
  EXPECT_EQ(ParsePriceText("2,5"), 2.5);
  EXPECT_EQ(ParsePriceText(" 2.5 "), 2.5);
  EXPECT_EQ(ParsePriceText(",5"), 0.5);
  for (const char* bad : {"", ",", "2,5,1", "2 5", "1e3", "zwei"})
    EXPECT_FALSE(ParsePriceText(bad)) << bad;
}

// Every input the fuzzer found, and its seeds, must read without harm and give sane settings.
TEST(SettingsFile, FuzzFindingsReadWithoutHarm) {
  testing::ForEachStoredFuzzInput("settings", [](const std::string&, const std::string& bytes) {
    const Settings s = ParseSettingsText(bytes);
    EXPECT_TRUE(s.bet_price > 0 && s.bet_price <= 10);
    EXPECT_TRUE(s.language == 1 || s.language == 2);
  });
}

}  // namespace
}  // namespace kombira::files
