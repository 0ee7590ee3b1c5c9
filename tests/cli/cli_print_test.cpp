// The tool's printed and exported forms: CSV and PDF files or standard output, their paper, the
// check on paper, and the outputs of one command kept apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_support.h"

namespace {

using namespace kombira::cli_testing;

// pdftotext's text of a PDF, every run of blanks as one space.
std::string PdfText(const std::string& path) {
  std::string text = RunShell("pdftotext -layout '" + path + "' - 2>&1").out;
  std::string collapsed;
  for (const char c : text)
    if (c != ' ' || collapsed.empty() || collapsed.back() != ' ') collapsed += c;
  return collapsed;
}

TEST(CliPrint, CsvUsesTheRegionsSeparatorAndPdfHoldsTheSystem) {
  struct Case {
    std::string lang;
    std::string header;
    std::string first_bet;
    std::string pdf_piece;
  };
  const Case cases[] = {
      {"es", "n1;n2;n3;n4;n5;s1;s2\r\n", "01;02;03;04;05;01;02\r\n", "APUESTAS (63)"},
      {"en", "n1,n2,n3,n4,n5,s1,s2\r\n", "01,02,03,04,05,01,02\r\n", "TICKETS (63)"},
  };
  for (const Case& c : cases) {
    const std::string stem = TempPath("cli_print_" + c.lang);
    const CliRun run = RunCli("calc --numbers 1-7 --stars 1-3 --lang " + c.lang + " --csv '" +
                              stem + "' --pdf '" + stem + "' --paper letter");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::string csv = ReadText(stem + ".csv");
    EXPECT_EQ(csv.substr(0, c.header.size() + c.first_bet.size()), c.header + c.first_bet);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 64);
    const std::string pdf = PdfText(stem + ".pdf");
    EXPECT_TRUE(Contains(pdf, c.pdf_piece)) << pdf;
    EXPECT_TRUE(Contains(pdf, "63. 03 04 05 06 07 + 02 03")) << pdf;
    EXPECT_TRUE(Contains(RunShell("pdfinfo '" + stem + ".pdf'").out, "612 x 792"));
  }
  EXPECT_EQ(RunCli("calc --numbers 1-7 --stars 1-3 --pdf x --paper a5").exit_code, 2);
}

TEST(CliPrint, LargePdfNeedsYesAndShowsItsPages) {
  const std::string pdf = TempPath("cli_print_large.pdf");
  std::remove(pdf.c_str());
  // C(29,5) = 118,755 bets of one star pair.
  const CliRun run =
      RunCli("calc --numbers 1-29 --stars 1,2 --lang en --pdf '" + pdf + "' </dev/null");
  EXPECT_EQ(run.exit_code, 3) << run.err;
  EXPECT_TRUE(Contains(run.err, "The PDF of 118,755 tickets takes")) << run.err;
  EXPECT_TRUE(Contains(run.err, " pages. Write it?")) << run.err;
  EXPECT_FALSE(Exists(pdf));
}

// The check on paper is a table of the categories in the language's formats; a draw of the
// history with prizes adds what each category won.
TEST(CliPrint, CheckIsATableWithPrizesOfAPastDraw) {
  const std::string home = Home() + "_check_pdf";
  std::system(("rm -rf '" + home + "'").c_str());
  const std::string draws = TempPath("cli_print_check_draws.csv");
  WriteText(draws, "date,n1,n2,n3,n4,n5,s1,s2,p1,p13\n2026-12-11,1,2,3,4,5,6,7,17000000,4.20\n");
  ASSERT_EQ(RunCli("history import '" + draws + "'", home).exit_code, 0);
  const std::string bets = TempPath("cli_print_check.txt");
  WriteText(bets, "01 02 03 04 05 06 07\n01 02 03 04 06 06 07\n01 02 10 11 12 08 09\n");
  struct Case {
    std::string args;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {"--lang en --draw \"1,2,3,4,5+6,7\"",
       {"Category Hits Tickets Prize per ticket Prize", "1 5 + 2 1 €17,000,000.00 €17,000,000.00",
        "13 2 + 0 1 €4.20 €4.20", "Draw: 01 02 03 04 05 + 06 07 (2026-12-11)", "Cost: €7.50",
        "Prizes won: €17,000,004.20"}},
      {"--lang es --draw \"1,2,3,4,5+6,7\"",
       {"Categoría Aciertos Apuestas Premio por apuesta Premio", "13 2 + 0 1 4,20 € 4,20 €",
        "Importe: 7,50 €", "Premios: 17.000.004,20 €"}},
      // A draw of no past date has no prizes to show.
      {"--lang en --draw \"1,2,3,4,6+6,7\"",
       {"Category Hits Tickets", "1 5 + 2 1", "Draw: 01 02 03 04 06 + 06 07\n"}},
  };
  for (const Case& c : cases) {
    const std::string pdf = TempPath("cli_print_check.pdf");
    std::remove(pdf.c_str());
    const CliRun run = RunCli("check " + c.args + " '" + bets + "' --pdf '" + pdf + "'", home);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::string text = PdfText(pdf);
    for (const std::string& piece : c.pieces)
      EXPECT_TRUE(Contains(text, piece)) << c.args << ": " << piece << "\n" << text;
    EXPECT_FALSE(Contains(text, "----")) << text;
    if (c.pieces.size() < 5) {
      EXPECT_FALSE(Contains(text, "Prize per ticket")) << text;
    }
  }
}

// Two outputs that would end in one file (after the extension rules, as absolute paths with
// links followed) or both on standard output are refused before any work, naming both options.
TEST(CliOutput, SameTargetOptionsAreRefused) {
  const std::string folder = TempPath("cli_same_target");
  std::system(("rm -rf '" + folder + "'; mkdir -p '" + folder + "/sub'").c_str());
  const std::string home = folder + "/home";
  std::filesystem::create_directories(home);
  std::filesystem::create_symlink(folder + "/real.pdf", folder + "/link.pdf");
  const std::string f = "'" + folder + "/";
  struct Case {
    std::string args;
    std::string both;  // the two options named
    std::string file;  // the file named, if any
  };
  const Case cases[] = {
      {"--out " + f + "same.csv' --csv " + f + "same'", "--out and --csv", "same.csv"},
      {"--pdf " + f + "x' --out " + f + "x.pdf'", "--out and --pdf", "x.pdf"},
      {"--pdf " + f + "x.txt' --out " + f + "sub/../x.pdf'", "--out and --pdf", "x.pdf"},
      {"--save-base " + f + "b.txt' --out " + f + "b.xml'", "--out and --save-base", "b.xml"},
      {"--arn " + f + "a' --out " + f + "a.ARN'", "--out and --arn", "a.ARN"},
      {"--save-bet-group 1=" + f + "g' --save-bet-group 2=" + f + "g.dat'",
       "--save-bet-group 1 and --save-bet-group 2", "g.xml"},
      {"--save-ratings 3=" + f + "r' --out " + f + "r.txt'", "--out and --save-ratings 3", "r.txt"},
      // A link is followed to the file it names, which the writers replace.
      {"--pdf " + f + "link' --out " + f + "real.pdf'", "--out and --pdf", "real.pdf"},
      {"--report summary --out '" + home + "/KOMBIRA_INFORME.txt'", "--out and --report",
       "KOMBIRA_INFORME.txt"},
      {"--out - --csv -", "--out and --csv", ""},
      {"--pdf - --json", "--json and --pdf", ""},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli("calc --numbers 1-7 --stars 1,2 --lang en " + c.args, home);
    EXPECT_EQ(run.exit_code, 2) << c.args << "\n" << run.err;
    EXPECT_TRUE(Contains(run.err, c.both)) << c.args << "\n" << run.err;
    EXPECT_TRUE(Contains(
        run.err, c.file.empty() ? "both write to standard output" : "write the same file: "))
        << run.err;
    if (!c.file.empty()) {
      EXPECT_TRUE(Contains(run.err, c.file + "\n")) << run.err;
    }
    EXPECT_TRUE(run.out.empty()) << "nothing calculated: " << run.out;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator()),
            3)
      << "only sub, home and the link";
  // Different files, and one text output beside a file, are fine.
  const CliRun fine = RunCli(
      "calc --numbers 1-7 --stars 1,2 --pdf " + f + "y' --csv " + f + "y' --out " + f + "y' --json",
      home);
  EXPECT_EQ(fine.exit_code, 0) << fine.err;
}

// A question answered No stops the command before anything is written.
TEST(CliQuestions, NoLeavesNothingWritten) {
  const std::string folder = TempPath("cli_no_writes");
  std::system(("rm -rf '" + folder + "'; mkdir -p '" + folder + "/home'").c_str());
  const std::string outputs = " --out '" + folder + "/bets.txt' --csv '" + folder +
                              "/bets' --arn '" + folder + "/bets' --save-base '" + folder +
                              "/base' --save-settings --price 3";
  struct Case {
    std::string args;
    std::string question;
  };
  // C(29,5) = 118,755 bets of one star pair: a PDF of more than 100,000 bets; 16 numbers and 3
  // stars, 13,104 bets: a send of more than 5,000.
  const Case cases[] = {
      {"calc --numbers 1-29 --stars 1,2 --lang en --pdf '" + folder + "/bets'",
       "The PDF of 118,755 tickets takes"},
      {"send --numbers 1-16 --stars 1-3", "más de 5.000 apuestas"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.args + outputs + " </dev/null", folder + "/home");
    EXPECT_EQ(run.exit_code, 3) << c.args << "\n" << run.err;
    EXPECT_TRUE(Contains(run.err, c.question)) << run.err;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
      EXPECT_TRUE(entry.is_directory()) << entry.path() << " was written after a No";
  }
}

// "-" sends the CSV or the PDF to standard output, as --out does with the bets; standard output
// then carries nothing else, and a failed write there is exit 1.
TEST(CliPrint, CsvAndPdfGoToStandardOutput) {
  const std::string stem = TempPath("cli_print_stdout");
  ASSERT_EQ(RunCli("calc --numbers 1-7 --stars 1-3 --csv '" + stem + "'").exit_code, 0);
  const CliRun csv = RunCli("calc --numbers 1-7 --stars 1-3 --csv -");
  EXPECT_EQ(csv.exit_code, 0) << csv.err;
  EXPECT_EQ(csv.out, ReadText(stem + ".csv"));
  EXPECT_FALSE(Exists("-.csv"));

  const std::string bets = TempPath("cli_print_stdout.txt");
  WriteText(bets, "01 02 03 04 05 06 07\n");
  for (const std::string& args :
       {std::string("calc --numbers 1-7 --stars 1-3 --lang en --pdf -"),
        "check --draw \"1,2,3,4,5+6,7\" '" + bets + "' --lang en --pdf -"}) {
    const CliRun pdf = RunCli(args + " > '" + stem + ".pdf'");
    EXPECT_EQ(pdf.exit_code, 0) << pdf.err;
    EXPECT_EQ(ReadText(stem + ".pdf").substr(0, 5), "%PDF-") << args;
    EXPECT_TRUE(Contains(PdfText(stem + ".pdf"), "KOMBIRAMAX")) << args;
    EXPECT_FALSE(Exists("-.pdf"));
  }
  for (const char* args : {"calc --numbers 1-7 --stars 1-3 --lang en --csv - >/dev/full",
                           "calc --numbers 1-7 --stars 1-3 --lang en --pdf - >/dev/full"}) {
    const CliRun full = RunCli(args);
    EXPECT_EQ(full.exit_code, 1) << args;
    EXPECT_TRUE(Contains(full.err, "could not write to standard output")) << full.err;
  }
  EXPECT_EQ(
      RunCli("check --draw \"1,2,3,4,5+6,7\" '" + bets + "' --lang en --pdf - --json").exit_code,
      2);
}

// Without --paper the PDF takes the paper of LC_PAPER's region (LC_ALL=C names none).
TEST(CliPrint, PaperFollowsLcPaper) {
  const std::string pdf = TempPath("cli_print_paper.pdf");
  const struct {
    const char* lc_paper;
    const char* size;
  } cases[] = {
      {"en_US.UTF-8", "612 x 792"}, {"fr_CA.UTF-8", "612 x 792"}, {"de_DE.UTF-8", "595 x 842"}};
  for (const auto& c : cases) {
    const CliRun run = RunCli("calc --numbers 1-7 --stars 1-3 --lang en --pdf '" + pdf + "'",
                              Home(), std::string("export LC_PAPER=") + c.lc_paper + "; ");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_TRUE(Contains(RunShell("pdfinfo '" + pdf + "'").out, c.size)) << c.lc_paper;
  }
}

}  // namespace
