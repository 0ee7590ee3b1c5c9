#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct CliRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// A program directory of the tests' own, so no settings file of the user's is read.
std::string Home() { return ::testing::TempDir() + "kombira_cli_home"; }

std::string TempPath(const std::string& name) { return ::testing::TempDir() + name; }

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The JSON result without its timing, which differs from run to run.
std::string WithoutSeconds(std::string json) {
  const auto at = json.find("\"seconds\":");
  if (at == std::string::npos) return json;
  const auto end = json.find_first_of(",}", at);
  return json.erase(at, end - at);
}

// Runs the tool through the shell with a fixed "C" locale, capturing both streams.
CliRun RunCli(const std::string& arguments, const std::string& home = Home()) {
  // CTest runs the tests of this file in parallel processes: each run gets its own file.
  static int runs = 0;
  const std::string err_path = ::testing::TempDir() + "kombira_cli_stderr_" +
                               std::to_string(getpid()) + "_" + std::to_string(++runs) + ".txt";
  const std::string command = std::string("LC_ALL=C LANG=C KOMBIRA_HOME='") + home + "' '" +
                              KOMBIRA_CLI_PATH + "' " + arguments + " 2>'" + err_path + "'";
  CliRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> buffer{};
  size_t got;
  while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    run.out.append(buffer.data(), got);
  const int status = pclose(pipe);
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream err(err_path);
  std::stringstream text;
  text << err.rdbuf();
  run.err = text.str();
  std::remove(err_path.c_str());
  return run;
}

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
      "launch",
  };
  for (const char* args : cases) {
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.exit_code, 2) << args;
    EXPECT_FALSE(run.err.empty()) << args;
  }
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
  const CliRun run = RunCli("calc --import '" + bets + "' --json");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("\"initial\":3"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"star_factor\":1"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("TOTAL apuestas repetidas: 1"), std::string::npos) << run.err;

  const CliRun refused = RunCli("calc --import '" + bets + "' --numbers 1-9");
  EXPECT_EQ(refused.exit_code, 2);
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

}  // namespace
