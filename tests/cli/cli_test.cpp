#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_support.h"
#include "support/small_disk.h"

namespace {

using namespace kombira::cli_testing;

TEST(CliCalc, JsonOfSevenNumbersAndThreeStars) {
  const CliRun run = RunCli("calc --numbers 1-7 --stars 1-3 --json");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  for (const char* piece :
       {"\"initial\":21", "\"filtered\":21", "\"reduced\":21", "\"star_factor\":3",
        "\"total_reduced\":63", "\"cycles\":0", "\"best_cycle\":0",
        "\"eliminated\":[0,0,0,0,0,0,0,0,0,0,0,0]", "\"price_total_reduced\":157.5"}) {
    EXPECT_NE(run.out.find(piece), std::string::npos) << piece << " in " << run.out;
  }
}

TEST(CliCalc, OutWritesBetsInPairOrder) {
  const CliRun run = RunCli("calc --numbers 1-7 --stars 1-3 --out -");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  std::istringstream lines(run.out);
  std::string line;
  std::vector<std::string> rows;
  while (std::getline(lines, line)) rows.push_back(line);
  ASSERT_EQ(rows.size(), 63u);
  EXPECT_EQ(rows[0], "01 02 03 04 05 01 02");
  EXPECT_EQ(rows[20], "03 04 05 06 07 01 02");
  EXPECT_EQ(rows[21], "01 02 03 04 05 01 03");
  EXPECT_EQ(rows[62], "03 04 05 06 07 02 03");
}

TEST(CliCalc, PanelSpeaksTheChosenLanguage) {
  const CliRun es = RunCli("calc --numbers 1-20 --stars 1-2");
  ASSERT_EQ(es.exit_code, 0) << es.err;
  EXPECT_NE(es.out.find("20 Números y 2 Estrellas"), std::string::npos) << es.out;
  EXPECT_NE(es.out.find("Apu. reducidas :"), std::string::npos);
  EXPECT_NE(es.out.find("15.504"), std::string::npos);
  EXPECT_NE(es.out.find("38.760,00 Euros"), std::string::npos);

  const CliRun en = RunCli("calc --numbers 1-20 --stars 1-2 --lang en --price 1");
  ASSERT_EQ(en.exit_code, 0) << en.err;
  EXPECT_NE(en.out.find("20 Numbers and 2 Stars"), std::string::npos) << en.out;
  EXPECT_NE(en.out.find("15,504.00 Euros"), std::string::npos);
}

TEST(CliCalc, CoveringReductionReportsCycles) {
  const CliRun run =
      RunCli("calc --numbers 1-8 --stars 1-2 --type \"4 (n-1)\" --max-cycles 3 --json");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("\"initial\":56"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"cycles\":3"), std::string::npos) << run.out;
}

TEST(CliCalc, PipelineMessagesExitWithThree) {
  struct Case {
    const char* args;
    const char* message;
  };
  const Case cases[] = {
      {"calc --numbers 1-4 --stars 1-2", "AVISO: DEBE SELECCIONAR MINIMO 5 NUMEROS"},
      {"calc --numbers 1-5 --stars 1 --lang en", "WARNING: MINIMUM 2 STARS"},
      {"calc --numbers 1-6 --stars 1-2 --bets 7 --exact --lang en",
       "ERROR: REQUESTED NUMBER OF TICKETS EXCEEDS FILTERING SYSTEM"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.exit_code, 3) << c.args;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << ": " << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

TEST(CliCalc, BadOptionsExitWithTwo) {
  const char* cases[] = {
      "calc --numbers 1-51 --stars 1-2",
      "calc --numbers 0,3 --stars 1-2",
      "calc --numbers 1-7 --stars 13",
      "calc --numbers 1-7 --stars 1-2 --bets ten",
      "calc --numbers 1-7 --stars 1-2 --colour red",
      "calc --numbers x --stars 1-2",
      "calc --numbers 1-7 --stars 1-2 --type 9",
      "calc --numbers 1-7 --stars 1-2 --percent",
      // --last counts past draws: only with the back-test or check --history.
      "calc --numbers 1-7 --stars 1-2 --last 5",
      "check --draw \"1,2,3,4,5+6,7\" --last 3 bets.txt",
      "launch",
  };
  for (const char* args : cases) {
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.exit_code, 2) << args;
    EXPECT_FALSE(run.err.empty()) << args;
  }
}

TEST(CliCalc, ReversedRangesAreNamed) {
  const CliRun run = RunCli("calc --numbers 7-1 --stars 1-2 --lang en");
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_NE(run.err.find("the range 7-1 is reversed; write 1-7"), std::string::npos) << run.err;
}

// A script must be able to trust the exit code: every requested write that does not happen,
// standard output included, is a failure.
TEST(CliOutput, FailedWritesExitWithOne) {
  const std::string folder = TempPath("cli_not_a_file");
  std::system(("mkdir -p '" + folder + "'").c_str());
  const std::string bets = TempPath("cli_full_check.txt");
  WriteText(bets, "01 02 03 04 05 06 07\n");
  struct Case {
    std::string args;
    std::string message;
    std::string home = Home();
  };
  const std::vector<Case> cases = {
      {"calc --numbers 1-7 --stars 1-3 --out - >/dev/full",
       "could not write to standard output (no space left on the disk)"},
      {"calc --numbers 1-7 --stars 1-3 --json >/dev/full",
       "could not write to standard output (no space left on the disk)"},
      {"calc --numbers 1-7 --stars 1-3 >/dev/full",
       "could not write to standard output (no space left on the disk)"},
      {"check --draw \"1,2,3,4,5+6,7\" '" + bets + "' >/dev/full",
       "could not write to standard output (no space left on the disk)"},
      {"--version >/dev/full", "could not write to standard output (no space left on the disk)"},
      {"--help >/dev/full", "could not write to standard output (no space left on the disk)"},
      {"calc --help >/dev/full", "could not write to standard output (no space left on the disk)"},
      {"calc --numbers 1-7 --stars 1-3 --arn ''", "no file name was given"},
      {"calc --numbers 1-7 --stars 1-3 --out ''", "no file name was given"},
      {"calc --numbers 1-7 --stars 1-3 --save-base ''", "no file name was given"},
      {"calc --numbers 1-7 --stars 1-3 --out '" + folder + "'", folder},
      {"calc --numbers 1-7 --stars 1-3 --pdf ''", "no file name was given"},
      {"calc --numbers 1-7 --stars 1-3 --csv ''", "no file name was given"},
      {"calc --numbers 1-7 --stars 1-3 --pdf '" + folder + "/taken.pdf'", "taken.pdf"},
      {"calc --numbers 1-7 --stars 1-3 --csv '" + folder + "/taken.csv'", "taken.csv"},
      {"check --draw \"1,2,3,4,5+6,7\" '" + bets + "' --pdf '" + folder + "/taken.pdf'",
       "taken.pdf"},
      // The settings file cannot be written where a folder holds its name.
      {"calc --numbers 1-7 --stars 1-3 --save-settings", "KOMBIRA_CONFIG.txt", folder},
  };
  for (const char* taken : {"/KOMBIRA_CONFIG.txt", "/taken.pdf", "/taken.csv"})
    std::system(("mkdir -p '" + folder + taken + "'").c_str());
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.args + " --lang en", c.home);
    EXPECT_EQ(run.exit_code, 1) << c.args << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << "\n" << run.err;
  }
}

// Any input file that cannot be read at all (missing, a folder, a pipe, a device) is exit 1,
// named with its reason, and never waited on.
TEST(CliInput, UnreadableInputFilesExitWithOne) {
  const std::string missing = TempPath("cli_missing_input.txt");
  const std::string folder = TempPath("cli_input_folder");
  const std::string fifo = TempPath("cli_input_fifo.ARN");
  std::system(("mkdir -p '" + folder + "'; rm -f '" + fifo + "'; mkfifo '" + fifo + "'").c_str());
  const std::string corrupt = TempPath("cli_corrupt_base.xml");
  WriteText(corrupt, "<XML><BASE>");
  for (const std::string& path : {missing, folder, fifo, std::string("/dev/zero")}) {
    for (const std::string& args :
         {"calc --base '" + path + "' --numbers 1-10 --stars 1-2", "calc --import '" + path + "'",
          "check --draw \"1,2,3,4,5+6,7\" '" + path + "'",
          "calc --numbers 1-10 --stars 1-2 --bet-group 1='" + path + "'",
          "calc --numbers 1-10 --stars 1-2 --ratings 1='" + path + "'"}) {
      const CliRun direct = RunCli(args);
      EXPECT_EQ(direct.exit_code, 1) << args << "\n" << direct.err;
      EXPECT_NE(direct.err.find(path), std::string::npos) << args << "\n" << direct.err;
    }
  }
  // A base that cannot be read does not go on silently with the other options.
  const CliRun run = RunCli("calc --base '" + corrupt + "' --numbers 1-10 --stars 1-2");
  EXPECT_EQ(run.exit_code, 1) << run.err;
}

TEST(CliBase, SavedBaseGivesTheSameCalculation) {
  const std::string base = TempPath("cli_round_trip.xml");
  const std::string args =
      "--numbers 3,5,8-20 --stars 2,7,11 --type \"3 (n-2)\" --method optimus "
      "--star-mode 1 --max-cycles 2 --json";
  const CliRun first = RunCli("calc " + args + " --save-base '" + base + "'");
  ASSERT_EQ(first.exit_code, 0) << first.err;
  const CliRun again = RunCli("calc --base '" + base + "' --max-cycles 2 --json");
  ASSERT_EQ(again.exit_code, 0) << again.err;
  EXPECT_EQ(WithoutSeconds(again.out), WithoutSeconds(first.out));

  // Options on the command line win over the base.
  const CliRun changed = RunCli("calc --base '" + base + "' --type 0 --json");
  ASSERT_EQ(changed.exit_code, 0) << changed.err;
  EXPECT_NE(changed.out.find("\"reduced\":3003"), std::string::npos) << changed.out;
}

TEST(CliBase, UnreadableBaseFilesAreReported) {
  const CliRun missing = RunCli("calc --base '" + TempPath("no_such_base.xml") + "'");
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_NE(missing.err.find("ERROR AL ABRIR EL FICHERO"), std::string::npos) << missing.err;

  const std::string broken = TempPath("cli_broken.xml");
  WriteText(broken, "<XML><BASE><Numeros valores=\"1,2");
  const CliRun run = RunCli("calc --base '" + broken + "' --lang en");
  EXPECT_NE(run.exit_code, 0);
  EXPECT_NE(run.err.find("ERRORS found opening XML File:"), std::string::npos) << run.err;
}

TEST(CliImport, BetsFileBecomesTheBaseWithoutRepeats) {
  const std::string bets = TempPath("cli_import.txt");
  WriteText(bets,
            "01 02 03 04 05 01 02\n01 02 03 04 06 01 02\n01 02 03 04 05 03 04\n"
            "10 20 30 40 50 05 06\n");
  const CliRun run = RunCli("calc --import '" + bets + "' --yes --json");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("\"initial\":3"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"star_factor\":1"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("TOTAL apuestas repetidas: 1"), std::string::npos) << run.err;

  const CliRun refused = RunCli("calc --import '" + bets + "' --numbers 1-9");
  EXPECT_EQ(refused.exit_code, 2);
}

// A picture is no bets file, as in the window: not "UTF-16".
TEST(CliImport, PictureIsNotABetsFile) {
  const std::string picture = TempPath("cli_picture.png");
  WriteText(picture, std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\0", 20));
  const CliRun run = RunCli("calc --import '" + picture + "' --lang en");
  EXPECT_NE(run.exit_code, 0);
  EXPECT_NE(run.err.find("not a bets file"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("UTF-16"), std::string::npos) << run.err;
}

TEST(CliImport, KeepStarsGivesEachBetItsOwnStars) {
  const std::string bets = TempPath("cli_keep_stars.txt");
  WriteText(bets, "10 20 30 40 50 11 05\n01 02 03 04 05 03 04\n01 02 03 04 06 01 02\n");
  // Six stars: no question, since nothing is joined in sequence.
  const CliRun run = RunCli("calc --import '" + bets + "' --keep-stars --out -");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "01 02 03 04 05 03 04\n01 02 03 04 06 01 02\n10 20 30 40 50 05 11\n");
  EXPECT_EQ(RunCli("calc --numbers 1-7 --stars 1-2 --keep-stars").exit_code, 2);
}

TEST(CliImport, ArnFileRoundTripsUnderTheReceptorCode) {
  const std::string arn = TempPath("cli_bets.ARN");
  const CliRun saved =
      RunCli("calc --numbers 1-9 --stars 1,2 --receptor 4321 --arn '" + arn + "' --json");
  ASSERT_EQ(saved.exit_code, 0) << saved.err;
  const CliRun read = RunCli("calc --import '" + arn + "' --receptor 4321 --json");
  ASSERT_EQ(read.exit_code, 0) << read.err;
  EXPECT_NE(read.out.find("\"initial\":126"), std::string::npos) << read.out;
  const CliRun other = RunCli("calc --import '" + arn + "' --receptor 1234");
  EXPECT_EQ(other.exit_code, 3);
  EXPECT_NE(other.err.find("ERROR AL ABRIR EL FICHERO"), std::string::npos) << other.err;
}

TEST(CliCheck, CountsPrizesOfAFileAndOfTheReducedBets) {
  const std::string bets = TempPath("cli_check.txt");
  WriteText(bets, "01 02 03 04 05 06 07\r\n01 02 03 04 05 06 07\r\n01 02 03 10 11 06 08\r\n");
  const CliRun run = RunCli("check --draw \"1,2,3,4,5+6,7\" '" + bets + "' --json");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("\"bets\":3"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("{\"count\":2,\"numbers\":5,\"stars\":2}"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("{\"count\":1,\"numbers\":3,\"stars\":1}"), std::string::npos) << run.out;

  const CliRun calc = RunCli("calc --numbers 1-6 --stars 6,7 --check \"1,2,3,4,5+6,7\" --lang en");
  ASSERT_EQ(calc.exit_code, 0) << calc.err;
  EXPECT_NE(calc.out.find("5 + 2"), std::string::npos) << calc.out;
}

TEST(CliAnalysis, GuaranteesAndFrequenciesJoinTheJson) {
  const CliRun run = RunCli(
      "calc --numbers 1-8 --stars 1,2 --type 1 --max-cycles 1 --guarantees total:5 --analysis "
      "--json");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("\"guarantees\":[{"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"case_count\":56"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"analysis\":{"), std::string::npos) << run.out;

  const CliRun all =
      RunCli("calc --numbers 1-7 --stars 1,2 --guarantees total:all --report summary");
  ASSERT_EQ(all.exit_code, 0) << all.err;
  for (const char* name :
       {"KOMBIRA_GARANTIAS_si1.txt", "KOMBIRA_GARANTIAS_si5.txt", "KOMBIRA_INFORME.txt"}) {
    EXPECT_NE(all.out.find(name), std::string::npos) << name << " in " << all.out;
    EXPECT_TRUE(std::ifstream(Home() + "/" + name).good()) << name;
  }
}

TEST(CliFilterFiles, GroupsOfBetsAndRatingsLoadAndSave) {
  const std::string bets = TempPath("cli_group.txt");
  const std::string group = TempPath("cli_group_saved.xml");
  WriteText(bets, "0102030405\r\n0607080910\r\n");
  const CliRun loaded = RunCli("calc --numbers 1-12 --stars 1,2 --bet-group 2='" + bets +
                               "' --save-bet-group 2='" + group + "' --json");
  ASSERT_EQ(loaded.exit_code, 0) << loaded.err;
  EXPECT_NE(loaded.err.find("Se han cargado 2 Apuestas (máximo 12000)"), std::string::npos)
      << loaded.err;
  std::ifstream saved(group);
  std::stringstream xml;
  xml << saved.rdbuf();
  EXPECT_NE(xml.str().find("valor=\"0102030405\""), std::string::npos) << xml.str();

  const std::string ratings = TempPath("cli_ratings.txt");
  const std::string ratings_saved = TempPath("cli_ratings_saved.txt");
  std::string line = "10 20";
  for (int n = 3; n <= 50; ++n) line += " 0";
  WriteText(ratings, line + "\r\n");
  const CliRun rated = RunCli("calc --numbers 1-12 --stars 1,2 --ratings 4='" + ratings +
                              "' --save-ratings 4='" + ratings_saved + "'");
  ASSERT_EQ(rated.exit_code, 0) << rated.err;
  std::ifstream written(ratings_saved, std::ios::binary);
  std::stringstream text;
  text << written.rdbuf();
  EXPECT_EQ(text.str(), line + "\r\n");

  // A rating for a number outside the selection cannot be shown, so the file is refused.
  const CliRun refused = RunCli("calc --numbers 3-12 --stars 1,2 --ratings 4='" + ratings + "'");
  EXPECT_EQ(refused.exit_code, 3);
  EXPECT_NE(refused.err.find("ERROR AL CARGAR ALGUNOS O TODOS LOS VALORES"), std::string::npos);
}

TEST(CliSettings, SavedSettingsAreTheNextRunsDefaults) {
  // A program directory of this test's own: the other tests expect no settings file.
  const std::string home = Home() + "_settings";
  const CliRun saved = RunCli(
      "calc --numbers 1-6 --stars 1,2 --lang en --price 3 --receptor 777 --save-settings", home);
  ASSERT_EQ(saved.exit_code, 0) << saved.err;
  const CliRun next = RunCli("calc --numbers 1-6 --stars 1,2", home);
  ASSERT_EQ(next.exit_code, 0) << next.err;
  EXPECT_NE(next.out.find("6 Numbers and 2 Stars"), std::string::npos) << next.out;
  EXPECT_NE(next.out.find("18.00 Euros"), std::string::npos) << next.out;
}

TEST(CliCheck, RandomDrawIsShownAndChecked) {
  const CliRun run = RunCli("calc --numbers 1-6 --stars 1,2 --check random --json");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.err.find("Sorteo: "), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("\"check\":["), std::string::npos) << run.out;
}

TEST(CliAnalysis, BadChoicesExitWithTwoBeforeCalculating) {
  const char* cases[] = {
      "calc --numbers 1-7 --stars 1,2 --check 1,2,3",
      "calc --numbers 1-7 --stars 1,2 --check \"1,1,2,3,4+5,6\"",
      "calc --numbers 1-7 --stars 1,2 --guarantees total:9",
      "calc --numbers 1-7 --stars 1,2 --report weekly",
      "calc --numbers 1-7 --stars 1,2 --receptor 0",
      "calc --numbers 1-7 --stars 1,2 --receptor 12a",
      "check --draw \"1,2,3,4,5+6,7\"",
      "calc --numbers 1-7 --stars 1,2 --bet-group 6=x.txt",
      "calc --numbers 1-7 --stars 1,2 --ratings 0=x.txt",
      "calc --numbers 1-7 --stars 1,2 --save-ratings 3",
  };
  for (const char* args : cases) {
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.exit_code, 2) << args << ": " << run.err;
    EXPECT_FALSE(run.err.empty()) << args;
  }
}

// The percentage of the filtered bets the reduced bets reach at `hits` numbers, from the JSON
// of --guarantees filtered ("" when the row is missing).
std::string FilteredPercentage(const std::string& json, int hits) {
  const std::string key = "\"hits\":" + std::to_string(hits) + ",";
  const auto row = json.find(key);
  if (row == std::string::npos) return "";
  const auto at = json.find("\"percentage\":", row);
  const auto end = json.find('}', at);
  return json.substr(at + 13, end - at - 13);
}

TEST(CliCompact, SmallerSystemKeepsItsGuarantee) {
  struct Case {
    std::string args;
    int hits;
    std::string reduced;  // expected exactly, or empty when only "not more" is checked
  };
  const Case cases[] = {
      // Four groups of five numbers: one bet each.
      {"--numbers 1-20 --type \"2 (n-3)\" --max-cycles 2 --compact 1", 2, "\"reduced\":4,"},
      {"--numbers 1-10 --type 1 --method optimus --max-cycles 1 --compact 1", 4, ""},
  };
  for (const Case& c : cases) {
    const CliRun run =
        RunCli("calc --stars 1,2 " + c.args + " --guarantees filtered --json --lang en");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.out.find("\"compacted_from\":"), std::string::npos) << run.out;
    if (!c.reduced.empty()) {
      EXPECT_NE(run.out.find(c.reduced), std::string::npos) << run.out;
    }
    EXPECT_EQ(FilteredPercentage(run.out, c.hits), "100") << run.out;
  }
  const CliRun off = RunCli("calc --numbers 1-10 --stars 1,2 --type 1 --max-cycles 1 --json");
  ASSERT_EQ(off.exit_code, 0) << off.err;
  EXPECT_EQ(off.out.find("compacted_from"), std::string::npos) << off.out;
}

TEST(CliCompact, BaseKeepsTheOptionAndBadSecondsAreRefused) {
  const std::string base = TempPath("cli_compact.xml");
  const CliRun saved = RunCli(
      "calc --numbers 1-20 --stars 1,2 --type 3 --max-cycles 1 "
      "--compact 1 --save-base '" +
      base + "'");
  ASSERT_EQ(saved.exit_code, 0) << saved.err;
  const CliRun again = RunCli("calc --base '" + base + "' --max-cycles 1 --json");
  ASSERT_EQ(again.exit_code, 0) << again.err;
  EXPECT_NE(again.out.find("\"compacted_from\":"), std::string::npos) << again.out;
  const CliRun turned_off = RunCli("calc --base '" + base + "' --max-cycles 1 --compact 0 --json");
  ASSERT_EQ(turned_off.exit_code, 0) << turned_off.err;
  EXPECT_EQ(turned_off.out.find("compacted_from"), std::string::npos) << turned_off.out;

  for (const char* bad : {"--compact", "--compact ten", "--compact -1", "--compact 86401"}) {
    const CliRun run = RunCli(std::string("calc --numbers 1-7 --stars 1-2 --type 1 ") + bad);
    EXPECT_EQ(run.exit_code, 2) << bad;
    EXPECT_FALSE(run.err.empty()) << bad;
  }
}

TEST(CliInfo, VersionAndHelpGoToStandardOutput) {
  const CliRun version = RunCli("--version");
  EXPECT_EQ(version.exit_code, 0) << version.err;
  EXPECT_EQ(version.out.rfind("kombiramax-cli 5.02G (Qt 6.", 0), 0u) << version.out;
  const CliRun help = RunCli("--help --lang en");
  EXPECT_EQ(help.exit_code, 0) << help.err;
  EXPECT_NE(help.out.find("kombiramax-cli --version"), std::string::npos) << help.out;
}

}  // namespace

namespace {

// Two bets with four stars in all: importing them asks whether to go on with the stars joined in
// sequence. Each test names its own file: CTest runs tests in parallel.
std::string FourStarsFile(const std::string& name) {
  const std::string path = TempPath(name);
  WriteText(path, "01 02 03 04 05 01 02\r\n01 02 03 04 06 03 04\r\n");
  return path;
}

TEST(CliImport, TheBaseKeepsTheFullPathOfItsBetsFile) {
  // A relative path is kept as the full path, as the open dialog gives it in the window.
  const std::string folder = TempPath("cli_import_path");
  std::filesystem::create_directories(folder);
  WriteText(folder + "/week.txt", "01 02 03 04 05 01 02\r\n01 02 03 04 06 01 02\r\n");
  const std::string full_path = std::filesystem::canonical(folder + "/week.txt").string();
  const std::string home = Home() + "_import_path";
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(std::filesystem::canonical(folder));
  const CliRun saved = RunCli("calc --import week.txt --save-base week --report summary", home);
  std::filesystem::current_path(previous);
  ASSERT_EQ(saved.exit_code, 0) << saved.err;

  const std::string base = folder + "/week.xml";
  EXPECT_TRUE(Contains(ReadText(base), "<BaseASCII valor=\"" + full_path + "\"/>"))
      << ReadText(base);
  EXPECT_TRUE(Contains(ReadText(home + "/KOMBIRA_INFORME.txt"),
                       "Base desde Fichero : " + full_path + "\r\n"));

  // Opening that base tells the user its bets are not in it, and goes on.
  const CliRun opened = RunCli("calc --base '" + base + "' --lang en", home);
  EXPECT_EQ(opened.exit_code, 0) << opened.err;
  EXPECT_TRUE(Contains(opened.err, "WARNING : Base file loaded from ASCII file: (" + full_path +
                                       ")\nUse option 'From file' to load the ASCII file again."))
      << opened.err;
}

TEST(CliReports, GuaranteeAndAnalysisReportsEndWithOneMoreLineEnd) {
  const std::string home = Home() + "_endings";
  const CliRun run =
      RunCli("calc --numbers 1-7 --stars 1,2 --guarantees total:all --report analysis", home);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  for (const char* name :
       {"KOMBIRA_GARANTIAS_si1.txt", "KOMBIRA_GARANTIAS_si5.txt", "KOMBIRA_ANALISIS.txt"}) {
    const std::string text = ReadText(home + "/" + name);
    ASSERT_GT(text.size(), 6U) << name;
    // The last line's CR LF, then the one the print line adds: two in all, not three.
    EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n") << name;
    EXPECT_NE(text[text.size() - 5], '\n') << name;
  }
}

TEST(CliCheck, PlusAloneIsTheEmptyDraw) {
  const std::string bets = TempPath("cli_empty_draw.txt");
  WriteText(bets, "01 02 03 04 05 06 07\r\n10 11 12 13 14 01 02\r\n01 02 03 10 11 06 08\r\n");
  struct Case {
    std::string args;
    std::string zero_hits;  // every bet counted under 0 + 0
  };
  const Case cases[] = {
      {"check --draw \"+\" '" + bets + "' --json", "{\"count\":3,\"numbers\":0,\"stars\":0}"},
      {"check --draw \" + \" '" + bets + "'", "De 0 + 0 :  3"},
      {"calc --numbers 1-6 --stars 1,2 --check \"+\" --json",
       "{\"count\":6,\"numbers\":0,\"stars\":0}"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.exit_code, 0) << c.args << ": " << run.err;
    EXPECT_TRUE(Contains(run.out, c.zero_hits)) << c.args << ": " << run.out;
  }
  // Only "+" means no number and no star; an empty text or zeros are still mistakes.
  for (const char* draw : {"\"\"", "\"0,0,0,0,0+0,0\"", "\"1,2,3,4,5+\""}) {
    const CliRun run = RunCli(std::string("check --draw ") + draw + " '" + bets + "'");
    EXPECT_EQ(run.exit_code, 2) << draw;
  }
}

TEST(CliQuestions, WithoutATerminalOnlyYesAnswers) {
  struct Case {
    std::string args;
    int exit_code;
    const char* err;
  };
  // 16 numbers and 3 stars: 4,368 x 3 = 13,104 bets, more than the 5,000 sent without asking.
  const Case cases[] = {
      {"calc --import '" + FourStarsFile("cli_four_stars_1.txt") + "'", 3,
       "use --yes para responder Sí"},
      {"calc --import '" + FourStarsFile("cli_four_stars_2.txt") + "' --yes", 0, "(respuesta: Sí)"},
      {"send --numbers 1-16 --stars 1-3 --lang en", 3, "use --yes to answer Yes"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.args << ": " << run.err;
    EXPECT_TRUE(Contains(run.err, c.err)) << c.args << ": " << run.err;
  }
  const CliRun send = RunCli("send --numbers 1-16 --stars 1-3");
  EXPECT_TRUE(Contains(send.err, "Se van a enviar a sellar al portal más de 5.000 apuestas"))
      << send.err;
  EXPECT_FALSE(Contains(send.out, "Conectando")) << "nothing is sent: " << send.out;
}

// Runs the tool on a pseudo-terminal made by script(1), typing `input`; both streams come back
// in `out`. Gives nothing when no pseudo-terminal can be made here.
std::optional<CliRun> RunOnTerminal(const std::string& arguments, const std::string& input) {
  if (std::system("script -qec true /dev/null >/dev/null 2>&1") != 0) return std::nullopt;
  return RunShell("printf '" + input + "' | script -qec \"" + CliCommand(arguments, Home()) +
                  "\" /dev/null");
}

TEST(CliQuestions, OnATerminalTheUserAnswersAndNoIsTheDefault) {
  struct Case {
    const char* typed;
    int exit_code;
  };
  const Case cases[] = {{"\\n", 3}, {"n\\n", 3}, {"s\\n", 0}, {"YES\\n", 0}, {"", 3}};
  const std::string bets = FourStarsFile("cli_four_stars_3.txt");
  for (const Case& c : cases) {
    const auto run = RunOnTerminal("calc --import '" + bets + "'", c.typed);
    if (!run) GTEST_SKIP() << "no pseudo-terminal";
    EXPECT_EQ(run->exit_code, c.exit_code) << c.typed << ": " << run->out;
    EXPECT_TRUE(Contains(run->out, "¿ DESEA CONTINUAR DE TODAS FORMAS ? [s/N]")) << run->out;
  }
}

TEST(CliAnalysis, PercentagesStarPairsAndTheAnalysisReport) {
  // 6 numbers and 3 stars: 6 combinations x 3 pairs = 18 bets; each number is in 5 of the 6
  // combinations, each star in 2 of the 3 pairs.
  const std::string home = Home() + "_analysis";
  const CliRun text =
      RunCli("calc --numbers 1-6 --stars 1-3 --analysis percent --report analysis", home);
  ASSERT_EQ(text.exit_code, 0) << text.err;
  for (const char* piece :
       {"1 83,33 %   10 --", " 1 66,67 %    5 --", "PAREJAS DE ESTRELLAS:",
        "01. 01 - 02: 6\n02. 01 - 03: 6\n03. 02 - 03: 6\n", "KOMBIRA_ANALISIS.txt"}) {
    EXPECT_TRUE(Contains(text.out, piece)) << piece << " in " << text.out;
  }
  EXPECT_TRUE(Contains(ReadText(home + "/KOMBIRA_ANALISIS.txt"), "1 83,33 %   10 --"));

  const CliRun counts = RunCli(
      "calc --numbers 1-6 --stars 1-3 --analysis --report analysis "
      "--json --lang en",
      home);
  ASSERT_EQ(counts.exit_code, 0) << counts.err;
  EXPECT_TRUE(
      Contains(counts.out,
               "\"star_pairs\":[{\"count\":6,\"stars\":[1,2]},{\"count\":6,\"stars\":[1,3]},"
               "{\"count\":6,\"stars\":[2,3]}]"))
      << counts.out;
  EXPECT_TRUE(Contains(ReadText(home + "/KOMBIRA_ANALISIS.txt"), "1 15        10 --"));
}

TEST(CliFilterFiles, SavedNamesFollowTheWindowsRules) {
  const std::string group = TempPath("cli_names_group.txt");
  WriteText(group, "0102030405\r\n");
  const std::string ratings = TempPath("cli_names_ratings.txt");
  std::string line = "10";
  for (int n = 2; n <= 50; ++n) line += " 0";
  WriteText(ratings, line + "\r\n");
  struct Case {
    std::string option;
    std::string given;
    std::string written;
  };
  const Case cases[] = {
      {"--save-base ", "cli_names_a.txt", "cli_names_a.xml"},
      {"--save-base ", "cli_names_b", "cli_names_b.xml"},
      {"--save-base ", "cli_names_c.backup", "cli_names_c.backup.xml"},
      {"--save-base ", "cli_names_d.XML", "cli_names_d.xml"},
      {"--arn ", "cli_names_e.txt", "cli_names_e.ARN"},
      {"--pdf ", "cli_names_h.txt", "cli_names_h.pdf"},
      {"--csv ", "cli_names_i", "cli_names_i.csv"},
      {"--bet-group 1='" + group + "' --save-bet-group 1=", "cli_names_f.dat", "cli_names_f.xml"},
      {"--ratings 1='" + ratings + "' --save-ratings 1=", "cli_names_g.dat", "cli_names_g.txt"},
  };
  for (const Case& c : cases) {
    const CliRun run =
        RunCli("calc --numbers 1-7 --stars 1,2 " + c.option + "'" + TempPath(c.given) + "'");
    EXPECT_EQ(run.exit_code, 0) << c.option << c.given << ": " << run.err;
    EXPECT_TRUE(Exists(TempPath(c.written))) << c.written;
    if (c.given != c.written) {
      EXPECT_FALSE(Exists(TempPath(c.given))) << c.given;
    }
  }
}

}  // namespace

namespace {

using namespace kombira::cli_testing;

struct WriteCase {
  std::string args;
  std::string target;  // the file the options write, in the small disk
};

// Every kind of file the tool writes, each over an earlier version of itself.
std::vector<WriteCase> EveryWriter() {
  const std::string group = TempPath("cli_disk_group.txt");
  WriteText(group, "0102030405\r\n");
  const std::string ratings = TempPath("cli_disk_ratings.txt");
  std::string line = "10";
  for (int n = 2; n <= 50; ++n) line += " 0";
  WriteText(ratings, line + "\r\n");
  return {
      {"--out @", "bets.txt"},
      {"--arn @", "system.ARN"},
      {"--save-base @", "base.xml"},
      {"--bet-group 1='" + group + "' --save-bet-group 1=@", "group.xml"},
      {"--ratings 1='" + ratings + "' --save-ratings 1=@", "ratings.txt"},
      {"--price 3 --save-settings", "KOMBIRA_CONFIG.txt"},
      {"--report summary", "KOMBIRA_INFORME.txt"},
      {"--report eliminated", "KOMBIRA_RESUMEN.txt"},
      {"--report analysis", "KOMBIRA_ANALISIS.txt"},
      {"--guarantees total:all", "KOMBIRA_GARANTIAS_si1.txt"},
  };
}

std::string WithTarget(std::string args, const std::string& path) {
  const auto at = args.find('@');
  return at == std::string::npos ? args : args.replace(at, 1, "'" + path + "'");
}

// A full disk fails every write with exit 1 and the reason, and leaves the earlier file whole.
TEST(CliDisk, FullDiskFailsEveryWriteAndKeepsTheEarlierFile) {
  kombira::testing::SmallDisk disk(128);
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  const std::string settings = "PRECIOAPUESTA=2.5\r\nIDIOMA=2\r\nRECEPTOR=\r\n";
  const std::vector<WriteCase> cases = EveryWriter();
  for (const WriteCase& c : cases) {
    WriteText(disk.Path(c.target),
              c.target == "KOMBIRA_CONFIG.txt" ? settings : "earlier " + c.target + "\r\n");
  }
  disk.Fill();
  const std::vector<std::string> names = disk.Names();
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.args);
    const CliRun run = RunCli(
        "calc --numbers 1-8 --stars 1,2 --lang en " + WithTarget(c.args, disk.Path(c.target)),
        disk.Path());
    EXPECT_EQ(run.exit_code, 1) << run.err;
    EXPECT_TRUE(Contains(run.err, c.target + ": no space left on the disk")) << run.err;
    EXPECT_EQ(ReadText(disk.Path(c.target)),
              c.target == "KOMBIRA_CONFIG.txt" ? settings : "earlier " + c.target + "\r\n");
    EXPECT_EQ(disk.Names(), names);
  }
}

// A disk with room for all but the last few kilobytes of a large file: the write fails part way
// and nothing cut is left.
TEST(CliDisk, NearlyFullDiskLeavesNoCutFile) {
  kombira::testing::SmallDisk disk(1028);
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  // 48,000 bets: 1,056,000 bytes as text, of which the last 7 KB do not fit.
  const std::string bets = TempPath("cli_disk_48000.txt");
  {
    std::ofstream file(bets, std::ios::binary);
    int written = 0;
    char line[32];
    for (int a = 1; a <= 46 && written < 48000; ++a)
      for (int b = a + 1; b <= 47 && written < 48000; ++b)
        for (int c = b + 1; c <= 48 && written < 48000; ++c)
          for (int d = c + 1; d <= 49 && written < 48000; ++d, ++written) {
            std::snprintf(line, sizeof line, "%02d %02d %02d %02d 50 01 02\r\n", a, b, c, d);
            file << line;
          }
  }
  for (const char* option : {"--out", "--arn"}) {
    SCOPED_TRACE(option);
    const std::string target = disk.Path("system.ARN");
    const CliRun run = RunCli(
        "calc --import '" + bets + "' --lang en " + std::string(option) + " '" + target + "'",
        disk.Path());
    EXPECT_EQ(run.exit_code, 1) << run.err;
    EXPECT_TRUE(Contains(run.err, target + ": no space left on the disk")) << run.err;
    EXPECT_TRUE(disk.Names().empty());
  }
}

// A file size limit (ulimit -f) fails the write with a message instead of killing the tool.
TEST(CliDisk, FileSizeLimitFailsTheWriteAndKeepsTheEarlierFile) {
  const std::string target = TempPath("cli_size_limit.txt");
  WriteText(target, "earlier\r\n");
  const CliRun run = RunCli("calc --numbers 1-12 --stars 1-12 --lang en --out '" + target + "'",
                            Home(), "ulimit -f 64; ");
  EXPECT_EQ(run.exit_code, 1) << run.err;
  EXPECT_TRUE(Contains(run.err, target + ": the file is larger than the system allows")) << run.err;
  EXPECT_EQ(ReadText(target), "earlier\r\n");
}

// A pipe or a device in place of the file is refused by name and stays what it was; "-" is
// still standard output.
TEST(CliOutput, SpecialFilesAreNotReplaced) {
  const std::string folder = TempPath("cli_special_targets");
  std::system(("rm -rf '" + folder + "'; mkdir -p '" + folder + "'").c_str());
  std::vector<std::string> nodes = {folder + "/pipe.xml"};
  ASSERT_EQ(mkfifo(nodes[0].c_str(), 0600), 0);
  // Only root may make a device node: a copy of /dev/null that no test can harm.
  if (geteuid() == 0 && mknod((folder + "/null.xml").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
    nodes.push_back(folder + "/null.xml");
  for (const std::string& node : nodes) {
    for (const char* option : {"--out", "--save-base"}) {
      SCOPED_TRACE(std::string(option) + " " + node);
      const CliRun run = RunCli("calc --numbers 1-7 --stars 1,2 --lang en " + std::string(option) +
                                " '" + node + "'");
      EXPECT_EQ(run.exit_code, 1) << run.err;
      EXPECT_TRUE(Contains(run.err, node + ": not a regular file")) << run.err;
      struct stat info {};
      ASSERT_EQ(lstat(node.c_str(), &info), 0);
      EXPECT_FALSE(S_ISREG(info.st_mode));
    }
  }
  const CliRun out = RunCli("calc --numbers 1-7 --stars 1,2 --out -");
  EXPECT_EQ(out.exit_code, 0) << out.err;
  EXPECT_TRUE(Contains(out.out, "01 02 03 04 05 01 02\n"));
}

TEST(CliHistory, ImportListStatsAndBacktest) {
  const std::string home = EmptyFolder("kombira_cli_history_home");
  const std::string site = TempPath("cli_draws_site.csv");
  WriteText(site,
            "DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Lucky Star 1,Lucky Star 2\r\n"
            "07-Apr-2023,50,3,17,9,22,12,1\r\n04-Apr-2023,5,4,3,2,1,2,11\r\n");
  const std::string own = TempPath("cli_draws_own.csv");
  WriteText(own, "date,n1,n2,n3,n4,n5,s1,s2,p13\n2023-04-11,1,2,3,4,5,2,11,4.50\n");
  const std::string bad = TempPath("cli_draws_bad.csv");
  WriteText(bad, "Fecha;N1;N2;N3;N4;N5;E1;E2\n11/04/2023;1;2;3;4;5;2\n");

  CliRun run = RunCli("history import '" + site + "' '" + own + "' '" + bad + "' --lang en", home);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_TRUE(Contains(run.out, "Draws added: 3, already held: 0, refused: 1")) << run.out;
  EXPECT_TRUE(Contains(run.err, bad + ": line 2: missing columns")) << run.err;
  run = RunCli("history import '" + site + "'", home);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "Sorteos añadidos: 0, ya estaban: 2")) << run.out;

  run = RunCli("history list --last 2", home);
  EXPECT_EQ(run.out, "2023-04-11  01 02 03 04 05 + 02 11\n2023-04-07  03 09 17 22 50 + 01 12\n");

  run = RunCli("history stats --last 2 --json", home);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "\"draws\":2")) << run.out;
  EXPECT_TRUE(Contains(run.out, "\"numbers\":[1,1,2,1,1,0,0,0,1,")) << run.out;
  EXPECT_TRUE(Contains(run.out, "\"numbers_since\":[0,0,0,0,0,2,2,2,1,")) << run.out;
  EXPECT_TRUE(Contains(run.out, "\"stars\":[1,1,0,0,0,0,0,0,0,0,1,1]")) << run.out;
  for (const char* piece : {"\"odd_counts\":[0,0,0,2,0,0]", "\"high_counts\":[1,1,0,0,0,0]",
                            "\"sums\":[{\"draws\":1,\"sum\":15},{\"draws\":1,\"sum\":101}]",
                            "\"pairs_most\":[{\"draws\":1,\"numbers\":[1,2]}",
                            "\"numbers_longest_gap\":[0,0,0,0,0,2,2,2,1,"}) {
    EXPECT_TRUE(Contains(run.out, piece)) << piece << " in " << run.out;
  }

  // The bet 1-5 + 2,11 wins 5 + 2 twice; only the newest draw carries a prize, for 2 + 0 alone.
  const std::string bets = TempPath("cli_history_bets.txt");
  WriteText(bets, "01 02 03 04 05 02 11\r\n");
  run = RunCli("check --history '" + bets + "' --json", home);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "\"backtest\":{\"check\":[{\"count\":2,\"numbers\":5,\"stars\":2}"))
      << run.out;
  EXPECT_TRUE(Contains(run.out, "\"cost\":7.5,\"draws\":3,\"draws_with_prize\":2,\"won\":0"))
      << run.out;

  run = RunCli("calc --numbers 1-6 --stars 2,11 --backtest --last 1 --json", home);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "\"draws\":1,\"draws_with_prize\":1")) << run.out;

  // Without a history there is nothing to play.
  run = RunCli("calc --numbers 1-6 --stars 2,11 --backtest --lang en",
               TempPath("kombira_cli_empty_home"));
  EXPECT_EQ(run.exit_code, 3);
  EXPECT_TRUE(Contains(run.err, "no past draws")) << run.err;
}

TEST(CliHistory, OperatorRanksPayThePrizeOfTheirEra) {
  const std::string home = EmptyFolder("kombira_cli_era_home");
  // In March 2016 rank 6 was 4 + 0 and rank 7 was 3 + 2 (the other way round from today's).
  const std::string results = TempPath("cli_draws_2016.csv");
  WriteText(results,
            "date_de_tirage;boule_1;boule_2;boule_3;boule_4;boule_5;etoile_1;etoile_2;"
            "rapport_du_rang6;rapport_du_rang7;\r\n"
            "18/03/2016;1;2;3;4;5;1;2;100,60;69,60;\r\n");
  CliRun run = RunCli("history import '" + results + "' --lang en", home);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::string bets = TempPath("cli_four_numbers.txt");
  WriteText(bets, "01 02 03 04 10 03 04\r\n");
  run = RunCli("check --history '" + bets + "' --json", home);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "\"won\":100.6")) << run.out;
  run = RunCli("calc --numbers 1-4,10 --stars 3,4 --backtest --json", home);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "\"won\":100.6")) << run.out;
}

}  // namespace
