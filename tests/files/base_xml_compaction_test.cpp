// The reduction's own options in the XML base (compaction, keeping imported stars): an extra
// element only when it is on.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDate>
#include <QLocale>
#include <string>

#include "files/base_xml.h"

namespace kombira::files {
namespace {

using workflow::WorkingState;

const QDateTime kWrittenAt(QDate(2016, 9, 24), QTime(13, 45, 10));

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(BaseCompaction, WrittenOnlyWhenOnAndReadBack) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  WorkingState state;
  state.reduction.reduction_type = reduction::kTypeThreeOfFive;
  const std::string off = BuildBaseXml(state, BaseFileState{}, kWrittenAt);
  EXPECT_EQ(off.find("Compactar"), std::string::npos);

  state.reduction.compact_seconds = 30;
  const std::string on = BuildBaseXml(state, BaseFileState{}, kWrittenAt);
  EXPECT_NE(on.find("<ApuestasExactas valor=\"0\"/>\r\n<Compactar valor=\"30\"/>\r\n</Reduccion>"),
            std::string::npos)
      << on;

  WorkingState reopened;
  BaseFileState reopened_base;
  ASSERT_TRUE(ReadBaseXml(QByteArray::fromStdString(on), reopened, reopened_base));
  EXPECT_EQ(reopened_base.load_errors, "");
  EXPECT_EQ(reopened.reduction.compact_seconds, 30);
  EXPECT_EQ(BuildBaseXml(reopened, reopened_base, kWrittenAt), on);

  // A base saved without the element (older ones too) turns the compaction off.
  ASSERT_TRUE(ReadBaseXml(QByteArray::fromStdString(off), reopened, reopened_base));
  EXPECT_EQ(reopened.reduction.compact_seconds, 0);
}

TEST(BaseCompaction, BadSecondsAreReportedAndLeaveItOff) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  WorkingState state;
  state.reduction.compact_seconds = 30;
  const std::string good = BuildBaseXml(state, BaseFileState{}, kWrittenAt);
  for (const char* bad : {"\"abc\"", "\"90000\"", "\"-5\""}) {
    WorkingState reopened;
    reopened.ui_language = core::kEnglish;
    BaseFileState reopened_base;
    ReadBaseXml(QByteArray::fromStdString(Replaced(good, "\"30\"", bad)), reopened, reopened_base);
    EXPECT_EQ(reopened.reduction.compact_seconds, 0) << bad;
    EXPECT_EQ(reopened_base.load_errors.rfind("COVER : ", 0), 0u) << reopened_base.load_errors;
  }
}

TEST(BaseKeptStars, WrittenOnlyWhenOnAndReadBack) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  WorkingState state;
  const std::string off = BuildBaseXml(state, BaseFileState{}, kWrittenAt);
  EXPECT_EQ(off.find("MantenerEstrellas"), std::string::npos);
  state.reduction.keep_imported_stars = true;
  const std::string on = BuildBaseXml(state, BaseFileState{}, kWrittenAt);
  EXPECT_NE(on.find("<MantenerEstrellas valor=\"1\"/>\r\n</Reduccion>"), std::string::npos) << on;

  WorkingState reopened;
  BaseFileState reopened_base;
  ASSERT_TRUE(ReadBaseXml(QByteArray::fromStdString(on), reopened, reopened_base));
  EXPECT_EQ(reopened_base.load_errors, "");
  EXPECT_TRUE(reopened.reduction.keep_imported_stars);
  ASSERT_TRUE(ReadBaseXml(QByteArray::fromStdString(off), reopened, reopened_base));
  EXPECT_FALSE(reopened.reduction.keep_imported_stars);
}

}  // namespace
}  // namespace kombira::files
