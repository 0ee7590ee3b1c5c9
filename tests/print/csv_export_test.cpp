// The CSV export: separator by region, exact content, and the round trip through the program's
// own bets-file import.
#include "print/csv_export.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "print_fixture.h"
#include "workflow/bets_file.h"

namespace kombira::print {
namespace {

using testing::Bets;

std::string ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

TEST(CsvExport, SemicolonWhereTheDecimalPointIsAComma) {
  struct Case {
    QLocale locale;
    char separator;
  };
  const Case cases[] = {{testing::kSpain, ';'},
                        {QLocale(QLocale::German, QLocale::Germany), ';'},
                        {testing::kBritain, ','},
                        {QLocale(QLocale::English, QLocale::UnitedStates), ','}};
  for (const Case& c : cases) {
    EXPECT_EQ(CsvSeparator(c.locale), c.separator) << c.locale.name().toStdString();
  }
  EXPECT_EQ(CsvHeader(';'), "n1;n2;n3;n4;n5;s1;s2");
}

TEST(CsvExport, HeaderThenOneBetALineWithCrLf) {
  QTemporaryDir dir;
  const core::BetMatrix bets = Bets(2);
  const QString path = dir.filePath("bets.csv");
  const files::FileResult written =
      WriteBetsCsv({&bets, 2}, path.toStdString(), ',', core::kEnglish);
  ASSERT_TRUE(written.ok) << written.message;
  EXPECT_EQ(ReadAll(path),
            "n1,n2,n3,n4,n5,s1,s2\r\n01,02,03,04,05,01,02\r\n01,02,03,04,06,01,02\r\n");
}

TEST(CsvExport, RoundTripsThroughTheBetsFileImportWithEitherSeparator) {
  QTemporaryDir dir;
  const core::BetMatrix bets = Bets(3000);
  for (const char separator : {',', ';'}) {
    const std::string path = dir.filePath(QStringLiteral("system.csv")).toStdString();
    ASSERT_TRUE(WriteBetsCsv({&bets, bets.RowCount()}, path, separator, core::kSpanish).ok);
    core::BetMatrix read;
    core::Tallies tallies;
    std::string shown;
    workflow::BetsReadUi ui;
    ui.show_message = [&shown](const std::string& text, workflow::MessageKind) { shown = text; };
    ASSERT_EQ(workflow::ImportBetsFile(path, read, tallies, ui), bets.RowCount())
        << separator << ": " << shown;
    for (int32_t r = 1; r <= bets.RowCount(); ++r)
      for (int c = 1; c <= 7; ++c) ASSERT_EQ(read.Get(r, c), bets.Get(r, c)) << r << "," << c;
  }
}

TEST(CsvExport, AFailedWriteSaysWhyAndKeepsTheEarlierFile) {
  QTemporaryDir dir;
  const core::BetMatrix bets = Bets(2);
  const std::string missing_folder = dir.filePath("missing/bets.csv").toStdString();
  const files::FileResult missing = WriteBetsCsv({&bets, 2}, missing_folder, ',', core::kEnglish);
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.message.find("bets.csv"), std::string::npos) << missing.message;

  // A folder where the file should be is refused and left as it was.
  ASSERT_TRUE(QDir(dir.path()).mkdir("taken.csv"));
  const files::FileResult taken =
      WriteBetsCsv({&bets, 2}, dir.filePath("taken.csv").toStdString(), ',', core::kEnglish);
  EXPECT_FALSE(taken.ok);
  EXPECT_TRUE(QFileInfo(dir.filePath("taken.csv")).isDir());
}

}  // namespace
}  // namespace kombira::print
