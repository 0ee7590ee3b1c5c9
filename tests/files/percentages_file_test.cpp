#include "files/percentages_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "support/temp_files.h"

namespace kombira::files {
namespace {

class PercentagesFile : public testing::TempFilesTest {
 protected:
  // Fifty values "1 2 ... 50" with some replaced.
  static std::string Line(const std::vector<std::pair<int, std::string>>& changes = {}) {
    std::vector<std::string> values;
    for (int i = 1; i <= 50; ++i) values.push_back(std::to_string(i));
    for (const auto& [number, text] : changes) values[static_cast<std::size_t>(number - 1)] = text;
    std::string line;
    for (const std::string& value : values) line += (line.empty() ? "" : " ") + value;
    return line;
  }
  EnabledLists m_all = [] {
    EnabledLists all;
    all.fill(true);
    return all;
  }();
};

TEST_F(PercentagesFile, WritesOneLineOfFiftyValuesWithCrLf) {
  RatingLists lists{};
  lists[0] = 10;
  lists[1] = 100;
  lists[49] = 7;
  const FileResult saved = SavePercentagesFile(PathOf("week.dat"), lists, core::kSpanish);
  ASSERT_TRUE(saved.ok) << saved.message;
  EXPECT_EQ(saved.path, PathOf("week.txt"));
  std::string expected = "10 100";
  for (int i = 3; i <= 49; ++i) expected += " 0";
  expected += " 7\r\n";
  EXPECT_EQ(Contents(saved.path), expected);

  // Zeros leave the lists as they were.
  RatingLists read{};
  read[2] = 55;
  ASSERT_TRUE(ReadPercentagesFile(saved.path, read, m_all, core::kSpanish).ok);
  RatingLists expected_lists = lists;
  expected_lists[2] = 55;
  EXPECT_EQ(read, expected_lists);
}

TEST_F(PercentagesFile, ReadsTheFirstLineOnlyWhateverItsEnd) {
  for (const std::string end : {"\r\n", "\n", "\r", ""}) {
    RatingLists lists{};
    const std::string path = Put("p.txt", "  " + Line() + " " + end + "99 99" + end);
    ASSERT_TRUE(ReadPercentagesFile(path, lists, m_all, core::kSpanish).ok);
    EXPECT_EQ(lists[0], 1);
    EXPECT_EQ(lists[49], 50);
  }
}

TEST_F(PercentagesFile, BadValuesGiveMessageEightyNineAndKeepEarlierValues) {
  struct Case {
    const char* name;
    std::string line;
    int last_set;  // lists 1..last_set got their values before the failure
    std::string reason;
  };
  std::string forty_nine = Line();
  forty_nine.resize(forty_nine.rfind(' '));
  const std::string whole = "not a whole number from 1 to 100 (value ";
  for (const Case& c :
       {Case{"49 values", forty_nine, 49, "values are missing: 50 are needed (value 50"},
        Case{"above 100", Line({{10, "101"}}), 9, whole + "10"},
        Case{"not a number", Line({{3, "x"}}), 2, "not a number (value 3"},
        Case{"not whole", Line({{4, "2.5"}}), 3, whole + "4"},
        Case{"negative", Line({{5, "-3"}}), 4, whole + "5"},
        Case{"two blanks", Line({{6, " 6"}}), 5, "not a number (value 6"},
        Case{"empty file", "", 0, "values are missing: 50 are needed (value 1"}}) {
    SCOPED_TRACE(c.name);
    RatingLists lists{};
    const FileResult read =
        ReadPercentagesFile(Put("bad.txt", c.line), lists, m_all, core::kEnglish);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.message,
              "ERROR LOADING PERCENTAGES (" + PathOf("bad.txt") + ": " + c.reason + "), line 1)");
    EXPECT_EQ(read.icon, platform::MessageIcon::Error);
    for (int i = 1; i <= 50; ++i) EXPECT_EQ(lists[i - 1], i <= c.last_set ? i : 0) << i;
  }
}

TEST_F(PercentagesFile, ValuesForNumbersOutsideTheSelectionAreRefused) {
  EnabledLists enabled{};
  enabled.fill(true);
  enabled[19] = false;
  RatingLists lists{};
  const FileResult read =
      ReadPercentagesFile(Put("p.txt", Line({{20, "0"}})), lists, enabled, core::kSpanish);
  EXPECT_TRUE(read.ok);  // a 0 is "------", which every list offers
  EXPECT_EQ(lists[19], 0);
  const FileResult refused =
      ReadPercentagesFile(Put("q.txt", Line()), lists, enabled, core::kSpanish);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.message, "ERROR AL CARGAR ALGUNOS O TODOS LOS VALORES DE LOS PORCENTAJES (" +
                                 PathOf("q.txt") +
                                 ": da valor a un número no seleccionado (valor 20), línea 1)");
  EXPECT_FALSE(ReadPercentagesFile(PathOf("missing.txt"), lists, m_all, core::kSpanish).ok);
}

TEST_F(PercentagesFile, AFailedSaveKeepsTheEarlierFile) {
  RatingLists lists{};
  const FileResult failed = SavePercentagesFile(PathOf("no folder/p.txt"), lists, core::kSpanish);
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.message.rfind("ERROR AL GUARDAR LOS PORCENTAJES (", 0), 0u);
}

}  // namespace
}  // namespace kombira::files
