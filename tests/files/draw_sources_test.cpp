// Results files as the lotteries and results sites publish them: prize tables of every era,
// quoting, encodings, ZIP archives, and the bounds that keep a hostile file or a huge history out.

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "files/draw_files.h"
#include "platform/display_locale.h"
#include "support/temp_files.h"

namespace kombira::files {
namespace {

using Draw = std::array<uint8_t, core::kCellsPerBet>;

class DrawSources : public testing::TempFilesTest {
 protected:
  std::string History() const { return PathOf(kDrawHistoryFileName); }
};

// The checker's paying categories, which is the order the history keeps.
const std::array<const char*, core::kPrizeRankCount> kCheckerOrder = {
    "5+2", "5+1", "5+0", "4+2", "4+1", "3+2", "4+0", "2+2", "3+1", "3+0", "1+2", "2+1", "2+0"};

// The operator's prize ranks 1..13 in each era, as published; "" where the era had no rank. Each
// era is tried on its first and last draw days (yyyymmdd).
struct Era {
  std::array<int32_t, 2> days;
  std::array<const char*, core::kPrizeRankCount> ranks;
};
const Era kEras[] = {
    {{20040213, 20110506},
     {"5+2", "5+1", "5+0", "4+2", "4+1", "4+0", "3+2", "3+1", "2+2", "3+0", "1+2", "2+1", ""}},
    {{20110510, 20160923},
     {"5+2", "5+1", "5+0", "4+2", "4+1", "4+0", "3+2", "2+2", "3+1", "3+0", "1+2", "2+1", "2+0"}},
    {{20160927, 20991231},
     {"5+2", "5+1", "5+0", "4+2", "4+1", "3+2", "4+0", "2+2", "3+1", "3+0", "1+2", "2+1", "2+0"}},
};

TEST_F(DrawSources, OperatorRanksLandInTheCategoryOfTheirEra) {
  std::string text = "date_de_tirage;boule_1;boule_2;boule_3;boule_4;boule_5;etoile_1;etoile_2";
  for (int r = 1; r <= core::kPrizeRankCount; ++r) text += ";rapport_du_rang" + std::to_string(r);
  text += ";\n";
  for (const Era& era : kEras) {
    for (const int32_t day : era.days) {
      text += std::to_string(day) + ";1;2;3;4;5;1;2";
      // Rank r pays r euros and r cents, so every column is told apart.
      for (int r = 1; r <= core::kPrizeRankCount; ++r) {
        text += ';';
        text += std::to_string(r);
        text += r < 10 ? ",0" : ",";
        text += std::to_string(r);
      }
      text += ";\n";
    }
  }
  const DrawFileRead read = ParseDrawText(text, "eras.csv", core::kEnglish);
  ASSERT_TRUE(read.ok) << read.reason;
  ASSERT_EQ(read.draws.size(), 2 * std::size(kEras));
  std::size_t at_draw = 0;
  for (const Era& era : kEras) {
    std::array<int64_t, core::kPrizeRankCount> expected{};
    for (int r = 1; r <= core::kPrizeRankCount; ++r) {
      const std::string name = era.ranks[static_cast<std::size_t>(r - 1)];
      if (name.empty()) continue;
      const auto at = std::find(kCheckerOrder.begin(), kCheckerOrder.end(), name);
      expected[static_cast<std::size_t>(at - kCheckerOrder.begin())] = r * 100 + r;
    }
    for (const int32_t day : era.days) {
      SCOPED_TRACE(day);
      EXPECT_EQ(read.draws[at_draw].date, day);
      EXPECT_EQ(read.draws[at_draw++].prize_cents, expected);
    }
  }

  // The program's own layout is always in the checker's order, whatever the date.
  std::string own = "date,n1,n2,n3,n4,n5,s1,s2,p6,p7\n2011-05-06,1,2,3,4,5,1,2,6.00,7.00\n";
  const DrawFileRead mine = ParseDrawText(own, "own.csv", core::kEnglish);
  ASSERT_TRUE(mine.ok) << mine.reason;
  EXPECT_EQ(mine.draws[0].prize_cents[5], 600);
  EXPECT_EQ(mine.draws[0].prize_cents[6], 700);
}

TEST_F(DrawSources, QuotedFieldsMayHoldSeparatorsAndLineBreaks) {
  const std::string text =
      "\"DrawDate\",\"Ball 1\",\"Ball 2\",\"Ball 3\",\"Ball 4\",\"Ball 5\",\"Lucky Star 1\","
      "\"Lucky Star 2\",\"Notes\"\r\n"
      "\"04-Apr-2023\",1,2,3,4,5,2,11,\"a note, with a comma\r\nand a \"\"second\"\" line\"\r\n"
      "07-Apr-2023,3,9,17,22,50,1,12,\r\n"
      "11-Apr-2023,3,9,17,22,50,1,13,\r\n";
  const DrawFileRead read = ParseDrawText(text, "notes.csv", core::kEnglish);
  // The line is counted from the file's start, line breaks inside quotes included.
  EXPECT_EQ(read.reason, "notes.csv: line 5: star outside 1..12");
  EXPECT_EQ(read.data_lines, 3);

  const DrawFileRead good =
      ParseDrawText(text.substr(0, text.rfind("11-Apr")), "notes.csv", core::kEnglish);
  ASSERT_TRUE(good.ok) << good.reason;
  ASSERT_EQ(good.draws.size(), 2u);
  EXPECT_EQ(good.draws[0].draw, (Draw{1, 2, 3, 4, 5, 2, 11}));
}

// UTF-16 with its byte order mark, as QString gives it.
std::string Utf16(const std::string& utf8, bool big_endian) {
  const QString text = QString::fromUtf8(utf8);
  std::string bytes;
  const auto put = [&](char16_t unit) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes.push_back(big_endian ? high : low);
    bytes.push_back(big_endian ? low : high);
  };
  put(0xFEFF);
  for (const QChar c : text) put(c.unicode());
  return bytes;
}

TEST_F(DrawSources, SpreadsheetEncodingsAreRead) {
  // A spreadsheet's "Unicode text": UTF-16, tabs between fields, an accented extra column.
  const std::string tabs =
      "date_de_tirage\tboule_1\tboule_2\tboule_3\tboule_4\tboule_5\tetoile_1\tetoile_2\t"
      "rapport_du_rang1\tCommentaire réservé\r\n"
      "04/04/2023\t1\t2\t3\t4\t5\t2\t11\t1 234,50 €\tdéjà vu\r\n";
  // The same in Windows-1252, with its own euro sign (0x80) and accents.
  const std::string windows =
      "date_de_tirage;boule_1;boule_2;boule_3;boule_4;boule_5;etoile_1;etoile_2;"
      "rapport_du_rang1;Commentaire r\xE9serv\xE9\r\n"
      "04/04/2023;1;2;3;4;5;2;11;1\xA0"
      "234,50 \x80;d\xE9j\xE0 vu\r\n";
  const std::pair<const char*, std::string> kFiles[] = {
      {"UTF-16 little endian", Utf16(tabs, false)},
      {"UTF-16 big endian", Utf16(tabs, true)},
      {"Windows-1252", windows},
  };
  for (const auto& [name, bytes] : kFiles) {
    SCOPED_TRACE(name);
    const std::string path = Put("results.txt", bytes);
    const DrawFileRead read = ReadDrawFile(path, core::kEnglish);
    ASSERT_TRUE(read.ok) << read.reason;
    ASSERT_EQ(read.draws.size(), 1u);
    EXPECT_EQ(read.draws[0].draw, (Draw{1, 2, 3, 4, 5, 2, 11}));
    EXPECT_EQ(read.draws[0].prize_cents[0], 123450);
  }
  // Text that is not UTF-8 reaches a refusal as readable text.
  const DrawFileRead bad = ParseDrawText("Fecha;N1;N2;N3;N4;N5;E1;E2\n\xE9t\xE9;1;2;3;4;5;2;11\n",
                                         "x.csv", core::kSpanish);
  EXPECT_EQ(bad.reason, "x.csv: línea 2: fecha no válida");
}

// A ZIP archive of `files` (name, contents), deflated.
std::string Zip(const std::vector<std::pair<std::string, std::string>>& files) {
  std::string bytes(files.size() * 1024 + 64 * 1024, '\0');
  for (const auto& file : files) bytes.resize(bytes.size() + file.second.size() + 1024);
  std::size_t used = 0;
  archive* writer = archive_write_new();
  archive_write_set_format_zip(writer);
  archive_write_open_memory(writer, bytes.data(), bytes.size(), &used);
  for (const auto& [name, contents] : files) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, name.c_str());
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_size(entry, static_cast<la_int64_t>(contents.size()));
    archive_write_header(writer, entry);
    archive_write_data(writer, contents.data(), contents.size());
    archive_entry_free(entry);
  }
  archive_write_close(writer);
  archive_write_free(writer);
  bytes.resize(used);
  return bytes;
}

constexpr char kOperatorCsv[] =
    "date_de_tirage;boule_1;boule_2;boule_3;boule_4;boule_5;etoile_1;etoile_2;\n"
    "04/04/2023;1;2;3;4;5;2;11;\n07/04/2023;3;9;17;22;50;1;12;\n";

TEST_F(DrawSources, ZipArchivesAreReadWhole) {
  const std::string archive =
      Put("euromillions.zip",
          Zip({{"euromillions_2023.csv", kOperatorCsv},
               {"LISEZMOI.txt", "not read"},
               {"__MACOSX/._euromillions_2023.csv", "\x00\x05\x16\x07"},
               {"old/EUROMILLIONS_2004.CSV",
                "date_de_tirage;boule_1;boule_2;boule_3;boule_4;boule_5;etoile_1;etoile_2\n"
                "13/02/2004;16;29;32;36;41;7;9\n"}}));
  const DrawImport import = ImportDrawFiles({archive}, History(), core::kEnglish);
  EXPECT_TRUE(import.problems.empty()) << import.problems[0];
  EXPECT_EQ(import.added, 3);
  core::DrawHistory history;
  ASSERT_TRUE(LoadDrawHistory(History(), history, core::kEnglish).ok);
  EXPECT_EQ(history.draws.front().date, 20040213);
}

TEST_F(DrawSources, HostileArchivesAreRefusedWithTheReason) {
  std::vector<std::pair<std::string, std::string>> crowd;
  for (int i = 0; i < 101; ++i) crowd.emplace_back(std::to_string(i) + ".txt", "x");
  const std::string bad_line = std::string(kOperatorCsv) + "11/04/2023;1;2;3;4;5;2;13;\n";
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } kCases[] = {
      // Four megabytes of zeros deflate to a few kilobytes.
      {"bomb", Zip({{"bomb.csv", std::string(4 * 1024 * 1024, '0')}}),
       "the archive expands more than 100 times its size: not opened (it may be a decompression "
       "bomb)"},
      {"nested by name", Zip({{"a.csv", kOperatorCsv}, {"inner.zip", "PK"}}),
       "inner.zip is another archive: archives inside archives are not opened"},
      {"nested by contents", Zip({{"draws.csv", Zip({{"a.csv", kOperatorCsv}})}}),
       "draws.csv is another archive: archives inside archives are not opened"},
      {"too many files", Zip(crowd), "the archive holds too many files (more than 100)"},
      {"no CSV", Zip({{"readme.txt", "x"}}), "the archive holds no .csv file"},
      {"broken", std::string("PK\x03\x04", 4) + std::string(100, 'x'),
       "the archive cannot be read"},
      {"bad line", Zip({{"2023.csv", bad_line}}), "2023.csv: line 4: star outside 1..12"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = Put(std::string(c.name) + ".zip", c.bytes);
    const DrawFileRead read = ReadDrawFile(path, core::kEnglish);
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(read.draws.empty());
    EXPECT_EQ(read.reason.rfind(path + ": " + c.reason, 0), 0u) << read.reason;
  }
}

TEST_F(DrawSources, CommaBombIsRefusedAtItsFirstLine) {
  // Megabytes of commas: the header line is refused before its fields take memory.
  const std::string path = Put("commas.csv", std::string(3 * 1024 * 1024, ','));
  const DrawFileRead read = ReadDrawFile(path, core::kEnglish);
  EXPECT_EQ(read.reason, path + ": line 1: too many columns (more than 1000)");
  // Line ends alone are lines too.
  const std::string lines =
      Put("lines.csv", "date,n1,n2,n3,n4,n5,s1,s2\n" + std::string(2 * 1024 * 1024, '\n'));
  EXPECT_EQ(ReadDrawFile(lines, core::kEnglish).reason,
            lines + ": line 200001: too many lines (more than 200000)");
}

TEST_F(DrawSources, HeldDrawWithOtherPrizesIsCountedAndTheFirstKept) {
  const std::string first =
      Put("first.csv", "date,n1,n2,n3,n4,n5,s1,s2,p1\n2023-04-04,1,2,3,4,5,2,11,10.00\n");
  const std::string second = Put("second.csv",
                                 "date,n1,n2,n3,n4,n5,s1,s2,p1\n2023-04-04,1,2,3,4,5,2,11,12.00\n"
                                 "2023-04-04,1,2,3,4,5,2,11,13.00\n2023-04-07,1,2,3,4,6,2,11,\n");
  ASSERT_EQ(ImportDrawFiles({first}, History(), core::kEnglish).added, 1);
  const std::string before = Contents(History());
  const DrawImport import = ImportDrawFiles({second}, History(), core::kEnglish);
  EXPECT_EQ(import.prizes_differ, 1);
  EXPECT_EQ(DrawImportSummary(import, core::kEnglish),
            "Draws added: 1, already held: 1, refused: 0, prizes differ: 1");
  EXPECT_EQ(DrawImportSummary(import, core::kSpanish),
            "Sorteos añadidos: 1, ya estaban: 1, rechazados: 0, premios distintos: 1");
  core::DrawHistory history;
  ASSERT_TRUE(LoadDrawHistory(History(), history, core::kEnglish).ok);
  EXPECT_EQ(history.draws[0].prize_cents[0], 1000);
  EXPECT_NE(Contents(History()), before);
}

// `count` draws on consecutive days from 1 January 1900, each with `prize` in every rank.
core::DrawHistory ManyDraws(int32_t count, int64_t prize) {
  core::DrawHistory history;
  int year = 1900;
  int month = 1;
  int day = 1;
  for (int32_t i = 0; i < count; ++i) {
    core::PastDraw draw;
    draw.date = year * 10000 + month * 100 + day;
    draw.draw = Draw{1, 2, 3, 4, 5, 1, 2};
    draw.has_prizes = prize > 0;
    draw.prize_cents.fill(prize);
    history.draws.push_back(draw);
    if (!core::IsCalendarDate(year, month, ++day)) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  }
  return history;
}

TEST_F(DrawSources, HistoryTheReaderWouldRefuseIsNeverWritten) {
  // One line too many (the header is a line), then too many bytes in fewer lines.
  const QLocale locale = platform::DisplayLocale(core::kEnglish);
  const std::string lines_limit = platform::FormatCount(kMaxDrawLines, locale) + " lines";
  const struct {
    int32_t draws;
    int64_t prize;
    std::string reason;
  } kCases[] = {
      {static_cast<int32_t>(kMaxDrawLines), 0,
       "it would have more than " + lines_limit + ", the most the program reads"},
      {150000, 99999999999999,
       "it would be larger than " + platform::FormatCount(kMaxDrawFileBytes, locale) +
           " bytes, the most the program reads"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.draws);
    const FileResult saved =
        SaveDrawHistory(History(), ManyDraws(c.draws, c.prize), core::kEnglish);
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(saved.reason, History() + ": " + c.reason);
    EXPECT_EQ(Contents(History()), "<missing>");
  }

  // A history at the limit is kept, and the import that would pass it is refused whole.
  ASSERT_TRUE(SaveDrawHistory(History(), ManyDraws(static_cast<int32_t>(kMaxDrawLines) - 1, 0),
                              core::kEnglish)
                  .ok);
  const std::string before = Contents(History());
  const DrawImport import =
      ImportDrawFiles({Put("one.csv", "date,n1,n2,n3,n4,n5,s1,s2\n2999-12-31,1,2,3,4,5,1,2\n")},
                      History(), core::kEnglish);
  EXPECT_FALSE(import.saved);
  EXPECT_EQ(import.added, 0);
  EXPECT_NE(import.save_problem.find(lines_limit), std::string::npos) << import.save_problem;
  EXPECT_EQ(Contents(History()), before);
}

}  // namespace
}  // namespace kombira::files
