#include "files/draw_files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "support/temp_files.h"

namespace kombira::files {
namespace {

using Draw = std::array<uint8_t, core::kCellsPerBet>;
using core::PastDraw;

class DrawFiles : public testing::TempFilesTest {
 protected:
  std::string History() const { return PathOf(kDrawHistoryFileName); }
};

// The same two draws (2023-04-04 and 2023-04-07, the first with a 5+2 prize of 1,234.50 when
// the layout has prizes) in every layout, with the quirks real files have.
struct LayoutCase {
  const char* name;
  const char* text;
  bool prizes;
};

const LayoutCase kLayouts[] = {
    {"results site, newest first, extra columns, CRLF",
     "DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Lucky Star 1,Lucky Star 2,UK Millionaire Maker,"
     "DrawNumber\r\n"
     "07-Apr-2023,50,3,17,9,22,12,1,ABC12345,1620\r\n"
     "04-Apr-2023,5,4,3,2,1,2,11,XYZ99999,1619\r\n",
     false},
    {"semicolons, day-first dates, decimal comma, BOM",
     "\xEF\xBB\xBF"
     "annee_numero_de_tirage;jour_de_tirage;date_de_tirage;boule_1;boule_2;boule_3;boule_4;"
     "boule_5;etoile_1;etoile_2;rapport_du_rang1_euro_millions;rapport_du_rang10\n"
     "2023028;MARDI;04/04/2023;1;2;3;4;5;11;2;1234,50;0\n"
     "2023029;VENDREDI;07/04/2023;3;9;17;22;50;1;12;;\n",
     true},
    {"semicolons, year-first dates",
     "date_de_tirage;boule_1;boule_2;boule_3;boule_4;boule_5;etoile_1;etoile_2\n"
     "20230407;3;9;17;22;50;1;12\n"
     "20230404;1;2;3;4;5;2;11\n",
     false},
    {"Spanish columns, CR only",
     "Fecha;N1;N2;N3;N4;N5;E1;E2\r04/04/2023;1;2;3;4;5;2;11\r07/04/2023;3;9;17;22;50;1;12\r",
     false},
    {"own layout with prizes, blank lines",
     "date,n1,n2,n3,n4,n5,s1,s2,p1,p2,p3,p4,p5,p6,p7,p8,p9,p10,p11,p12,p13\n\n"
     "2023-04-04,1,2,3,4,5,2,11,1234.50,0,0,0,0,0,0,0,0,0,0,0,0\n"
     "2023-04-07,3,9,17,22,50,1,12,,,,,,,,,,,,,\n\n",
     true},
};

TEST_F(DrawFiles, EveryLayoutReadsIntoTheSameHistory) {
  std::string first_history;
  for (const LayoutCase& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    const DrawFileRead read = ParseDrawText(layout.text, "draws.csv", core::kEnglish);
    ASSERT_TRUE(read.ok) << read.reason;
    ASSERT_EQ(read.draws.size(), 2u);

    core::DrawHistory history;
    core::MergeDraws(history, read.draws);
    ASSERT_EQ(history.draws.size(), 2u);
    EXPECT_EQ(history.draws[0].date, 20230404);
    EXPECT_EQ(history.draws[0].draw, (Draw{1, 2, 3, 4, 5, 2, 11}));
    EXPECT_EQ(history.draws[1].draw, (Draw{3, 9, 17, 22, 50, 1, 12}));
    EXPECT_EQ(history.draws[0].has_prizes, layout.prizes);
    EXPECT_FALSE(history.draws[1].has_prizes);
    if (layout.prizes) {
      EXPECT_EQ(history.draws[0].prize_cents[0], 123450);
    } else {
      if (first_history.empty()) first_history = DrawHistoryText(history);
      EXPECT_EQ(DrawHistoryText(history), first_history);
    }
  }
}

TEST_F(DrawFiles, BadLineRefusesWholeFileWithLineAndReason) {
  const std::string header = "Fecha;N1;N2;N3;N4;N5;E1;E2\n04/04/2023;1;2;3;4;5;2;11\n";
  const struct {
    std::string line;
    const char* spanish_reason;
  } kCases[] = {
      {"07/04/2023;1;2;3;4;2;11", "faltan columnas"},
      {"07/04/2023;1;2;3;4;51;2;11", "número fuera de 1..50"},
      {"07/04/2023;1;2;3;4;5;2;13", "estrella fuera de 1..12"},
      {"07/04/2023;1;2;3;4;4;2;11", "número repetido"},
      {"07/04/2023;1;2;3;4;5;2;2", "estrella repetida"},
      {"31/02/2023;1;2;3;4;5;2;11", "fecha no válida"},
      {"07/04/2023;1;2;x;4;5;2;11", "número no válido"},
      // A sixth number would be read as a star.
      {"07/04/2023;1;2;3;4;5;6;2;11", "número de columnas erróneo: 9, la cabecera tiene 8"},
      {"07/04/2023;\"1;2;3;4;5;2;11", "comillas sin cerrar"},
      {"07/04/2023;1;2;3;4;5;2;11" + std::string(1000, ';') + "x",
       "demasiadas columnas (más de 1000)"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line.substr(0, 40));
    // The lines after the bad one are still counted as the file's draw lines.
    const DrawFileRead read = ParseDrawText(header + c.line + "\n11/04/2023;1;2;3;4;5;2;11\n",
                                            "sorteos.csv", core::kSpanish);
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(read.draws.empty());
    EXPECT_EQ(read.reason, std::string("sorteos.csv: línea 3: ") + c.spanish_reason);
    EXPECT_EQ(read.data_lines, c.line.find('"') == std::string::npos ? 3 : 2);
  }
  // A separator closing every line, as the operator's files have, is no extra column.
  EXPECT_TRUE(ParseDrawText(header + "07/04/2023;1;2;3;4;5;2;11;\n", "s.csv", core::kSpanish).ok);
  const DrawFileRead unknown = ParseDrawText("a,b,c\n1,2,3\n", "x.csv", core::kEnglish);
  EXPECT_EQ(unknown.reason, "x.csv: line 1: not a known draw results file");
  const DrawFileRead prize = ParseDrawText(
      "date,n1,n2,n3,n4,n5,s1,s2,p1\n2023-04-04,1,2,3,4,5,2,11,12.345\n", "p.csv", core::kEnglish);
  EXPECT_EQ(prize.reason, "p.csv: line 2: invalid prize");
}

TEST_F(DrawFiles, ImportMergesSavesAndRefusesBadFilesWhole) {
  const std::string first = Put("first.csv", kLayouts[3].text);
  const std::string good = Put("good.csv",
                               "date,n1,n2,n3,n4,n5,s1,s2,p13\n"
                               "2023-04-04,1,2,3,4,5,2,11,4.50\n"  // held: fills its prizes
                               "2023-04-11,7,8,9,10,11,3,4,\n");   // new
  const std::string bad = Put("bad.csv",
                              "Fecha;N1;N2;N3;N4;N5;E1;E2\n11/04/2023;1;2;3;4;5;2\n"
                              "14/04/2023;1;2;3;4;5;2;11\n");
  const std::string conflict = Put("conflict.csv",
                                   "date,n1,n2,n3,n4,n5,s1,s2\n2023-04-12,1,2,3,4,6,2,11\n"
                                   "2023-04-07,3,9,17,22,49,1,12\n");

  DrawImport import = ImportDrawFiles({first}, History(), core::kEnglish);
  EXPECT_EQ(import.added, 2);
  EXPECT_TRUE(import.saved);

  import = ImportDrawFiles({good, bad, conflict}, History(), core::kEnglish);
  EXPECT_EQ(import.added, 1);
  EXPECT_EQ(import.held, 1);
  EXPECT_EQ(import.refused, 4);
  EXPECT_EQ(import.refused_files, 2);
  ASSERT_EQ(import.problems.size(), 2u);
  EXPECT_EQ(import.problems[0], bad + ": line 2: missing columns");
  EXPECT_NE(import.problems[1].find("2023-04-07"), std::string::npos);
  EXPECT_EQ(DrawImportSummary(import, core::kEnglish),
            "Draws added: 1, already held: 1, refused: 4");

  core::DrawHistory history;
  ASSERT_TRUE(LoadDrawHistory(History(), history, core::kEnglish).ok);
  ASSERT_EQ(history.draws.size(), 3u);
  EXPECT_TRUE(history.draws[0].has_prizes);
  EXPECT_EQ(history.draws[0].prize_cents[12], 450);
  EXPECT_EQ(history.draws[2].date, 20230411);
  EXPECT_EQ(Contents(History()).substr(0, 30), "date,n1,n2,n3,n4,n5,s1,s2,p1,p");

  // The same files again add nothing and leave the file as it was.
  const std::string before = Contents(History());
  import = ImportDrawFiles({first, good}, History(), core::kEnglish);
  EXPECT_EQ(import.added, 0);
  EXPECT_EQ(import.held, 4);
  EXPECT_EQ(Contents(History()), before);
}

TEST_F(DrawFiles, UnreadableHistoryIsNeverOverwritten) {
  const std::string broken = "date,n1,n2,n3,n4,n5,s1,s2\n2023-04-04,1,2,3\n";
  Put(kDrawHistoryFileName, broken);
  const DrawImport import =
      ImportDrawFiles({Put("new.csv", kLayouts[4].text)}, History(), core::kSpanish);
  EXPECT_FALSE(import.saved);
  EXPECT_NE(import.save_problem.find("línea 2"), std::string::npos);
  EXPECT_EQ(Contents(History()), broken);

  const DrawFileRead folder = ReadDrawFile(m_dir.path().toStdString(), core::kEnglish);
  EXPECT_FALSE(folder.ok);
  EXPECT_FALSE(folder.reason.empty());
}

}  // namespace
}  // namespace kombira::files
